// The page's own script, run in Node against a small stand-in document: what
// the lines under the digits and the list of rounds say for each snapshot the
// clock sends, and that odd snapshots leave the page standing; and the remote
// of a paired phone against a stand-in clock that answers its requests.
// Usage: node page_script_test.mjs [path of tafeltempo.js]
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import vm from 'node:vm';

const script_path = process.argv[2] ||
  join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'src', 'net', 'page', 'tafeltempo.js');
const source = readFileSync(script_path, 'utf8');

// An element as far as the page uses one. Text is measured as 0.6 em a
// character, a line as 1.2 em, the list as rows of five entries.
class Element {
  constructor(tag) {
    this.tagName = tag;
    this.children = [];
    this.own_text = '';
    this.style = {};
    this.attributes = {};
    this.hidden = false;
    this.className = '';
    this.listeners = {};
    const classes = new Set();
    this.classList = {
      add: (name) => classes.add(name),
      remove: (name) => classes.delete(name),
      toggle: (name, on) => ((on === undefined ? !classes.has(name) : on) ? classes.add(name) : classes.delete(name)),
      contains: (name) => classes.has(name),
    };
  }
  get textContent() {
    return this.children.length ? this.children.map((c) => c.textContent).join('') : this.own_text;
  }
  set textContent(text) {
    this.children = [];
    this.own_text = String(text);
  }
  appendChild(child) {
    this.children.push(child);
    return child;
  }
  setAttribute(name, value) { this.attributes[name] = String(value); }
  getAttribute(name) { return name in this.attributes ? this.attributes[name] : null; }
  addEventListener(name, listener) { (this.listeners[name] ||= []).push(listener); }
  click() { for (const listener of this.listeners.click || []) listener({}); }
  getBoundingClientRect() {
    const size = parseFloat(this.style.fontSize) || 16;
    if (this.tagName === 'ol') return { width: 0, height: this.hidden ? 0 : 20 * Math.ceil(this.children.length / 5) };
    return { width: this.textContent.length * size * 0.6, height: this.hidden ? 0 : size * 1.2 };
  }
}

// A fresh page: the script run in its own context, on a screen of width by
// height, opened at the address's path and hash. Without EventSource the page
// polls /state, which never answers here; other requests go to the fetch given.
function open_page(width = 390, height = 844, { hash = '', search = '', fetch = null, EventSource = undefined, qrcode = undefined,
  session = new Map() } = {}) {
  const elements = new Map();
  const element = (id, tag = 'div') => {
    if (!elements.has(id)) elements.set(id, new Element(tag));
    return elements.get(id);
  };
  // Hidden in the page's HTML.
  element('rounds', 'ol').hidden = true;
  for (const id of ['remote', 'remote-buttons', 'confirm-panel', 'share-panel']) element(id).hidden = true;
  const location = {
    origin: 'http://klok:8080', pathname: '/', search, hash,
    get href() { return this.origin + this.pathname + this.search + this.hash; },
  };
  const replaced = [];
  const history = {
    replaceState(state, title, url) {
      replaced.push(url);
      const parsed = new URL(url, location.origin);
      location.pathname = parsed.pathname;
      location.search = parsed.search;
      location.hash = parsed.hash;
    },
  };
  // Whatever the page keeps beyond its memory would land here.
  const kept = [];
  const document = {
    body: new Element('body'),
    documentElement: new Element('html'),
    getElementById: (id) => element(id),
    querySelector: () => element('theme-color', 'meta'),
    createElement: (tag) => new Element(tag),
    addEventListener() {},
    set cookie(text) { kept.push(`cookie ${text}`); },
  };
  const window_listeners = {};
  const fire = (name) => { for (const listener of window_listeners[name] || []) listener({}); };
  const storage = { setItem(key, value) { kept.push(`storage ${key}=${value}`); }, getItem: () => null };
  // The tab's own store, which a reload keeps: a Map the case can look into.
  const session_storage = {
    setItem(key, value) { session.set(key, String(value)); },
    getItem: (key) => (session.has(key) ? session.get(key) : null),
    removeItem(key) { session.delete(key); },
  };
  const context = {
    document,
    window: {
      innerWidth: width, innerHeight: height, location, history, sessionStorage: session_storage, localStorage: storage,
      addEventListener: (name, listener) => (window_listeners[name] ||= []).push(listener),
    },
    location, history, localStorage: storage, sessionStorage: session_storage,
    Audio: class { play() { return Promise.resolve(); } pause() {} },
    fetch: (path, options) => (path === '/state' || !fetch ? new Promise(() => {}) : fetch(path, options)),
    EventSource,
    qrcode,
    AbortController,
    setTimeout: () => 0,
    clearTimeout: () => {},
    setInterval: () => 0,
    JSON, Math, Number, String, Array, Date, Promise, Error,
  };
  vm.createContext(context);
  vm.runInContext(source, context, { filename: 'tafeltempo.js' });
  return { show: context.show, show_share: context.show_share, element, location, replaced, kept, fire, session };
}

// A snapshot as the clock sends it, with what a case changes.
function snapshot(fields) {
  return Object.assign({
    seq: 7, face: '12:34', text: '#FE4542', back: '#2E3639', label: 'RONDE 3', ends: '20:12', state: 'running',
    signal: { slot: 'start', seq: 1 }, line: 'RONDE 3 van 4', evening: '22:26', next: '', round: 3,
    rounds: ['', '', '20:12', '20:42'],
  }, fields);
}

// The list as read: "state number time" for each entry.
function listed(page) {
  const rounds = page.element('rounds');
  if (rounds.hidden) return [];
  return rounds.children.map((li) => `${li.className} ${li.children[0].textContent} ${li.children[1].textContent}`);
}

test('the lines under the digits for each state of the clock', () => {
  const cases = [
    { what: 'round 3 of 4', fields: {}, label: 'RONDE 3 van 4  \u00b7  tot 20:12', evening: 'Einde avond ca. 22:26' },
    { what: 'its change: when the next round begins', fields: { line: 'PAUZE na ronde 3 van 4', label: 'PAUZE na Ronde 3',
      ends: '20:14', next: 'ronde 4 begint om 20:14' },
      label: 'PAUZE na ronde 3 van 4  \u00b7  ronde 4 begint om 20:14', evening: 'Einde avond ca. 22:26' },
    { what: 'the last round\'s change: no next round', fields: { line: 'PAUZE na ronde 4 van 4', label: 'PAUZE na Ronde 4',
      ends: '22:26', next: '', round: 4 }, label: 'PAUZE na ronde 4 van 4  \u00b7  tot 22:26',
      evening: 'Einde avond ca. 22:26' },
    { what: 'halted: the evening\'s end stays', fields: { state: 'paused', ends: '' },
      label: 'RONDE 3 van 4  \u00b7  KLOK GESTOPT', evening: 'Einde avond ca. 22:26' },
    { what: 'before a session', fields: { state: 'idle', label: '', ends: '', line: 'Zitting begint na Enter: dinsdag.clk',
      evening: '', round: 0, rounds: [] }, label: 'Zitting begint na Enter: dinsdag.clk', evening: '' },
    { what: 'the countdown', fields: { state: 'idle', label: '', ends: '', line: 'RONDE 1 begint', evening: '',
      round: 0, rounds: [] }, label: 'RONDE 1 begint', evening: '' },
    { what: 'after the last round', fields: { state: 'idle', label: '', ends: '', line: 'Einde zitting', evening: '',
      round: 0, rounds: [] }, label: 'Einde zitting', evening: '' },
    { what: 'a clock that sends no line: its label', fields: { line: undefined, evening: undefined,
      round: undefined, rounds: undefined }, label: 'RONDE 3  \u00b7  tot 20:12', evening: '' },
  ];
  for (const c of cases) {
    const page = open_page();
    page.show(snapshot(c.fields));
    assert.equal(page.element('label').textContent, c.label, c.what);
    assert.equal(page.element('evening').textContent, c.evening, c.what);
  }
});

test('the rounds: played ones ticked off, the one that runs marked, the others with their end', () => {
  const cases = [
    { what: 'round 3 of 4', fields: {},
      list: ['played 1 \u2713', 'played 2 \u2713', 'now 3 20:12', 'next 4 20:42'] },
    { what: 'round 3 in its change: its play is over', fields: { rounds: ['', '', '', '20:42'] },
      list: ['played 1 \u2713', 'played 2 \u2713', 'now 3 \u2713', 'next 4 20:42'] },
    { what: 'the first round', fields: { round: 1, rounds: ['20:12', '20:42'] }, list: ['now 1 20:12', 'next 2 20:42'] },
    { what: 'idle: no list', fields: { state: 'idle', round: 0, rounds: [] }, list: [] },
    { what: 'no list at all', fields: { rounds: undefined }, list: [] },
    { what: 'a list that is no list', fields: { rounds: '20:12' }, list: [] },
    { what: 'entries that are no times', fields: { round: 'x', rounds: [5, null, '21:00'] },
      list: ['played 1 \u2713', 'played 2 \u2713', 'next 3 21:00'] },
  ];
  for (const c of cases) {
    const page = open_page();
    page.show(snapshot(c.fields));
    assert.deepEqual(listed(page), c.list, c.what);
  }
  const page = open_page();
  page.show(snapshot({}));
  const entries = page.element('rounds').children;
  assert.equal(entries[2].getAttribute('aria-current'), 'step');
  assert.equal(entries[2].getAttribute('aria-label'), 'Ronde 3, einde 20:12, nu');
  assert.equal(entries[0].getAttribute('aria-label'), 'Ronde 1, gespeeld');
  assert.equal(entries[3].getAttribute('aria-current'), null);
});

test('the list is built again only when it changed, and goes when the evening ends', () => {
  const page = open_page();
  page.show(snapshot({}));
  const first = page.element('rounds').children[0];
  page.show(snapshot({ face: '12:33' }));
  assert.equal(page.element('rounds').children[0], first, 'the next second keeps the list');
  page.show(snapshot({ rounds: ['', '', '20:13', '20:43'] }));
  assert.deepEqual(listed(page), ['played 1 \u2713', 'played 2 \u2713', 'now 3 20:13', 'next 4 20:43']);
  page.show(snapshot({ state: 'idle', line: 'Einde zitting', evening: '', round: 0, rounds: [] }));
  assert.equal(page.element('rounds').hidden, true);
  assert.equal(page.element('evening').textContent, '');
});

test('on a phone and a projector the digits stay the biggest thing', () => {
  const twelve = Array.from({ length: 12 }, (_, i) => (i < 2 ? '' : `2${Math.floor(i / 6)}:${i % 6}0`));
  for (const [width, height] of [[390, 844], [844, 390], [1920, 1080], [320, 480]]) {
    const page = open_page(width, height);
    page.show(snapshot({ round: 3, rounds: twelve, line: 'PAUZE na Ronde 3 van 12' }));
    const size = (id) => parseFloat(page.element(id).style.fontSize);
    const where = `${width} x ${height}`;
    assert.ok(size('face') > 2 * Math.max(size('label'), size('evening')), where);
    // The digits, the two lines and the list within the height.
    const used = size('face') + 1.2 * (size('label') + size('evening')) +
      page.element('rounds').getBoundingClientRect().height;
    assert.ok(used <= height, `${where}: ${used}`);
    assert.ok(page.element('label').getBoundingClientRect().width <= width, where);
  }
});

// ---- The remote of a paired phone ------------------------------------------

const CODE = '0123456789abcdef0123456789abcdef';
const LOST = 'Deze telefoon bedient de klok niet meer. Scan de nieuwe code.';

// A stand-in clock: answers each request with the next status of its list
// (202 once the list is used up; a status of 0 is no answer at all; [status,
// body] an answer with a body), and remembers the requests.
function stand_in_clock(...statuses) {
  const requests = [];
  const fetch = (path, options) => {
    requests.push({ path, ...options });
    const next = statuses.length ? statuses.shift() : 202;
    const [status, body] = Array.isArray(next) ? next : [next, ''];
    if (status === 0) return Promise.reject(new TypeError('Failed to fetch'));
    return Promise.resolve({ status, ok: status >= 200 && status < 300, headers: { get: () => null },
      text: () => Promise.resolve(body) });
  };
  return { fetch, requests, paths: () => requests.map((r) => r.path) };
}

// Lets the page take the stand-in's answers.
const settle = () => new Promise((resolve) => setImmediate(resolve));

// What the remote shows: hidden, or its buttons (when shown) and its line.
function remote_seen(page) {
  if (page.element('remote').hidden) return 'nothing';
  return (page.element('remote-buttons').hidden ? '' : 'buttons; ') + `"${page.element('remote-note').textContent}"`;
}

async function paired_page(...statuses) {
  const clock = stand_in_clock(204, ...statuses);
  const page = open_page(360, 740, { hash: `#bediening=${CODE}`, fetch: clock.fetch });
  await settle();
  assert.equal(remote_seen(page), 'buttons; ""', 'paired');
  return { page, clock };
}

test('a pairing link: the code is taken off the address and asked about; other addresses pair nothing', async () => {
  const cases = [
    { what: 'an address without a fragment: the page as ever', hash: '', address: 'http://klok:8080/',
      asked: null, remote: 'nothing' },
    { what: 'a pairing link', hash: `#bediening=${CODE}`, address: 'http://klok:8080/', asked: CODE,
      remote: 'buttons; ""' },
    { what: 'its code in capitals, as some scanners write it', hash: `#bediening=${CODE.toUpperCase()}`,
      address: 'http://klok:8080/', asked: CODE, remote: 'buttons; ""' },
    { what: 'with a query, which stays', search: '?groot', hash: `#bediening=${CODE}`,
      address: 'http://klok:8080/?groot', asked: CODE, remote: 'buttons; ""' },
    { what: 'a code cut short: off the address, never sent', hash: `#bediening=${CODE.slice(1)}`,
      address: 'http://klok:8080/', asked: null, remote: `"${LOST}"` },
    { what: 'a code with more after it', hash: `#bediening=${CODE}&x=1`, address: 'http://klok:8080/',
      asked: null, remote: `"${LOST}"` },
    { what: 'no code at all', hash: '#bediening=', address: 'http://klok:8080/', asked: null, remote: `"${LOST}"` },
    { what: 'another fragment is left alone', hash: '#boven', address: 'http://klok:8080/#boven', asked: null,
      remote: 'nothing' },
  ];
  for (const c of cases) {
    const clock = stand_in_clock(204);
    const page = open_page(360, 740, { hash: c.hash, search: c.search || '', fetch: clock.fetch });
    await settle();
    assert.equal(page.location.href, c.address, c.what);
    assert.deepEqual(clock.requests.map((r) => r.headers['X-Bediening']), c.asked ? [c.asked] : [], c.what);
    assert.equal(remote_seen(page), c.remote, c.what);
    assert.deepEqual(page.kept, [], `${c.what}: no cookie, nothing in localStorage`);
    assert.deepEqual([...page.session], c.asked ? [['tafeltempo-bediening', CODE]] : [],
      `${c.what}: a good code kept in the tab alone`);
  }
});

test('the question whether the code pairs: a bare POST with the header, no cookies, no cache', async () => {
  const clock = stand_in_clock(204);
  open_page(360, 740, { hash: `#bediening=${CODE}`, fetch: clock.fetch });
  await settle();
  assert.equal(clock.requests.length, 1);
  const [asked] = clock.requests;
  assert.deepEqual({ path: asked.path, method: asked.method, headers: { ...asked.headers },
    credentials: asked.credentials, cache: asked.cache },
  { path: '/bediening/controle', method: 'POST', headers: { 'X-Bediening': CODE }, credentials: 'omit',
    cache: 'no-store' });
  assert.equal(asked.body, undefined, 'no body');
});

test('the clock\'s answer to the question decides what the phone shows', async () => {
  const cases = [
    { what: 'paired', status: 204, remote: 'buttons; ""' },
    { what: 'a new code was made, or control is off', status: 403, remote: `"${LOST}"` },
    { what: 'a clock that knows no remote', status: 404, remote: `"${LOST}"` },
    { what: 'this address is locked out for a while', status: 429, remote: '"Even wachten"' },
    { what: 'no answer: nothing to show yet', status: 0, remote: 'nothing' },
    { what: 'a busy clock: nothing to show yet', status: 503, remote: 'nothing' },
  ];
  for (const c of cases) {
    const clock = stand_in_clock(c.status);
    const page = open_page(360, 740, { hash: `#bediening=${CODE}`, fetch: clock.fetch });
    await settle();
    assert.equal(remote_seen(page), c.remote, c.what);
  }
});

test('each button sends its word at once, with the code, and says how the clock took it', async () => {
  const buttons = [
    { id: 'remote-start', path: '/bediening/start' },
    { id: 'remote-longer', path: '/bediening/langer' },
    { id: 'remote-shorter', path: '/bediening/korter' },
    { id: 'remote-undo', path: '/bediening/ongedaan' },
  ];
  for (const b of buttons) {
    const { page, clock } = await paired_page(202);
    page.element(b.id).click();
    assert.ok(page.element(b.id).classList.contains('pressed'), `${b.id}: looks pressed at once`);
    await settle();
    const sent = clock.requests[1];
    assert.deepEqual([sent.path, sent.method, sent.headers['X-Bediening'], sent.credentials, sent.cache],
      [b.path, 'POST', CODE, 'omit', 'no-store'], b.id);
    assert.equal(remote_seen(page), 'buttons; "Verstuurd"', b.id);
  }
  const answers = [
    { what: 'received, not yet decided', status: 202, remote: 'buttons; "Verstuurd"' },
    { what: 'done', status: 204, remote: 'buttons; "Uitgevoerd"' },
    { what: 'refused, with the reason', status: [409, 'Niet uitgevoerd: op de laptop staat een venster open\n'],
      remote: 'buttons; "Niet uitgevoerd: op de laptop staat een venster open"' },
    { what: 'refused without a reason', status: [409, ''], remote: 'buttons; "Niet gelukt (409)"' },
    { what: 'too soon after another command', status: 429, remote: 'buttons; "Even wachten"' },
    { what: 'the clock failed', status: 500, remote: 'buttons; "Niet gelukt (500)"' },
    { what: 'no answer', status: 0, remote: 'buttons; "Geen antwoord van de klok"' },
    { what: 'the code no longer pairs', status: 403, remote: `"${LOST}"` },
  ];
  for (const a of answers) {
    const { page } = await paired_page(a.status);
    page.element('remote-longer').click();
    await settle();
    assert.equal(remote_seen(page), a.remote, a.what);
  }
});

test('the start button says what it does now', async () => {
  const { page } = await paired_page();
  for (const [state, word] of [['idle', 'Start'], ['running', 'Pauze'], ['paused', 'Verder'], ['running', 'Pauze'],
    [undefined, 'Start']]) {
    page.show(snapshot({ state }));
    assert.equal(page.element('remote-start').textContent, word, String(state));
  }
});

test('Volgende ronde, Vooruit and Afbreken ask first, on the page; only Ja sends', async () => {
  for (const [id, word, name] of [['remote-abort', 'afbreken', 'Afbreken'], ['remote-forward', 'vooruit', 'Vooruit'],
    ['remote-next', 'volgende', 'Volgende ronde']]) {
    const { page, clock } = await paired_page();
    const panel = page.element('confirm-panel');
    page.element(id).click();
    await settle();
    assert.equal(panel.hidden, false, `${name}: asks`);
    assert.equal(page.element('confirm-what').textContent, name);
    page.element('confirm-no').click();
    await settle();
    assert.equal(panel.hidden, true, `${name}: Nee closes`);
    assert.deepEqual(clock.paths(), ['/bediening/controle'], `${name}: Nee sends nothing`);
    page.element(id).click();
    page.element('confirm-yes').click();
    await settle();
    assert.equal(panel.hidden, true, `${name}: Ja closes`);
    assert.deepEqual(clock.paths(), ['/bediening/controle', `/bediening/${word}`], `${name}: Ja sends`);
    assert.equal(remote_seen(page), 'buttons; "Verstuurd"');
    page.element('confirm-yes').click();
    await settle();
    assert.equal(clock.requests.length, 2, `${name}: a second Ja sends nothing more`);
  }
});

test('a lost pairing closes an open question and leaves no button', async () => {
  const { page, clock } = await paired_page(403);
  page.element('remote-abort').click();
  page.element('remote-longer').click(); // pressed behind the question: the clock says no
  await settle();
  assert.equal(remote_seen(page), `"${LOST}"`);
  assert.equal(page.element('confirm-panel').hidden, true);
  page.element('confirm-yes').click();
  await settle();
  assert.deepEqual(clock.paths(), ['/bediening/controle', '/bediening/langer']);
});

test('each return of the event stream asks again whether the code pairs', async () => {
  const streams = [];
  class StandInStream {
    static CLOSED = 2;
    constructor(path) { this.path = path; streams.push(this); }
    close() {}
  }
  const clock = stand_in_clock(204, 204, 403);
  const page = open_page(360, 740, { hash: `#bediening=${CODE}`, fetch: clock.fetch, EventSource: StandInStream });
  await settle();
  assert.equal(streams.length, 1);
  streams[0].onopen();
  await settle();
  assert.deepEqual(clock.paths(), ['/bediening/controle'], 'the first opening follows the first question');
  streams[0].onopen(); // the clock is back, perhaps started anew
  await settle();
  assert.equal(remote_seen(page), 'buttons; ""', 'the same clock');
  streams[0].onopen();
  await settle();
  assert.deepEqual(clock.paths(), ['/bediening/controle', '/bediening/controle', '/bediening/controle']);
  assert.equal(remote_seen(page), `"${LOST}"`, 'a clock started anew has a new code');
});

test('the Deel QR never carries a pairing code, even where the address kept it', async () => {
  for (const cleaned of [true, false]) {
    const coded = [];
    const qrcode = () => ({ addData: (text) => coded.push(text), make() {}, createSvgTag: () => '<svg></svg>' });
    const page = open_page(360, 740, { hash: `#bediening=${CODE}`, fetch: stand_in_clock(204).fetch, qrcode });
    await settle();
    if (!cleaned) page.location.hash = `#bediening=${CODE}`; // as a browser without replaceState leaves it
    page.show_share();
    assert.deepEqual(coded, ['http://klok:8080/'], cleaned ? 'cleaned address' : 'address with the code');
    assert.equal(page.element('address').textContent, 'http://klok:8080/');
  }
});

test('a pairing link scanned while the page is open: its code replaces the old one', async () => {
  const NEW_CODE = 'fedcba9876543210fedcba9876543210';
  const cases = [
    { what: 'the room\'s page', first: '', answers: [204] },
    { what: 'a page whose pairing was lost', first: `#bediening=${CODE}`, answers: [403, 204] },
  ];
  for (const c of cases) {
    const clock = stand_in_clock(...c.answers);
    const page = open_page(360, 740, { hash: c.first, fetch: clock.fetch });
    await settle();
    page.location.hash = `#bediening=${NEW_CODE}`; // the browser only changes the fragment
    page.fire('hashchange');
    await settle();
    assert.equal(page.location.href, 'http://klok:8080/', c.what);
    assert.equal(remote_seen(page), 'buttons; ""', c.what);
    assert.equal(clock.requests.at(-1).headers['X-Bediening'], NEW_CODE, c.what);
    page.element('remote-longer').click();
    await settle();
    assert.deepEqual([clock.requests.at(-1).path, clock.requests.at(-1).headers['X-Bediening']],
      ['/bediening/langer', NEW_CODE], `${c.what}: each listener once, with the new code`);
    assert.equal(clock.requests.length, c.answers.length + 1, `${c.what}: each listener once`);
  }
});

test('an answer about a code no longer held changes nothing', async () => {
  const NEW_CODE = 'fedcba9876543210fedcba9876543210';
  // The old code's question stays unanswered until the new code came.
  let answer_old = null;
  const requests = [];
  const fetch = (path, options) => {
    requests.push(options.headers['X-Bediening']);
    if (requests.length === 1) return new Promise((resolve) => { answer_old = resolve; });
    return Promise.resolve({ status: 204, headers: { get: () => null } });
  };
  const page = open_page(360, 740, { hash: `#bediening=${CODE}`, fetch });
  await settle();
  page.location.hash = `#bediening=${NEW_CODE}`;
  page.fire('hashchange');
  answer_old({ status: 403, headers: { get: () => null } });
  await settle();
  await settle();
  assert.deepEqual(requests, [CODE, NEW_CODE]);
  assert.equal(remote_seen(page), 'buttons; ""');
});

test('the message to the room: under the digits as text, hidden without one', () => {
  const cases = [
    { what: 'a clock that sends none', fields: {}, shown: '' },
    { what: 'none now', fields: { bericht: '' }, shown: '' },
    { what: 'a message', fields: { bericht: 'Koffie staat klaar' }, shown: 'Koffie staat klaar' },
    { what: 'HTML-like text stays text', fields: { bericht: '<b>x</b><img src=x onerror=alert(1)>' },
      shown: '<b>x</b><img src=x onerror=alert(1)>' },
    { what: 'no text at all', fields: { bericht: 42 }, shown: '' },
  ];
  for (const c of cases) {
    const page = open_page();
    page.show(snapshot(c.fields));
    const line = page.element('bericht');
    assert.equal(line.textContent, c.shown, c.what);
    assert.equal(line.hidden, !c.shown, c.what);
    assert.equal(line.children.length, 0, `${c.what}: no elements made of it`);
    assert.equal('innerHTML' in line, false, `${c.what}: never as HTML`);
  }
  // It goes again when the clock clears it.
  const page = open_page();
  page.show(snapshot({ bericht: 'Laatste ronde' }));
  page.show(snapshot({ bericht: '' }));
  assert.equal(page.element('bericht').hidden, true, 'cleared');
});

test('the paired phone sends the message: a ready text, the typed one, or Wissen; a refusal in the clock\'s words', async () => {
  const cases = [
    { what: 'a ready text', press: 'message-ready-2', body: 'Nog \u00e9\u00e9n spel', status: 202, note: 'Verstuurd' },
    { what: 'the typed text', typed: 'Tafel 5: arbitrage', press: 'message-send', body: 'Tafel 5: arbitrage',
      status: 202, note: 'Verstuurd' },
    { what: 'Wissen sends nothing to show and empties the field', typed: 'weg', press: 'message-clear', body: '',
      status: 202, note: 'Verstuurd', field: '' },
    { what: 'the clock refuses the text', typed: 'a\u0007b', press: 'message-send', body: 'a\u0007b', status: 400,
      why: '400 Bericht geweigerd: stuurtekens (zoals tab of Enter) mogen er niet in.\n',
      note: 'Bericht geweigerd: stuurtekens (zoals tab of Enter) mogen er niet in.' },
    { what: 'too long for the clock: not sent', typed: '\u20ac'.repeat(61), press: 'message-send', body: null,
      note: 'Bericht te lang' },
    { what: 'the clock showed it', press: 'message-ready-1', body: 'Koffie staat klaar', status: 204, note: 'Uitgevoerd' },
    { what: 'the clock refused it: its reason', press: 'message-ready-3', body: 'Laatste ronde', status: 409,
      why: 'Niet uitgevoerd: op de laptop staat een venster open\n',
      note: 'Niet uitgevoerd: op de laptop staat een venster open' },
  ];
  for (const c of cases) {
    const requests = [];
    const answers = [204, c.status];
    const fetch = (path, options) => {
      requests.push({ path, ...options });
      const status = answers.shift();
      return Promise.resolve({ status, headers: { get: () => null }, text: () => Promise.resolve(c.why || '') });
    };
    const page = open_page(360, 740, { hash: `#bediening=${CODE}`, fetch });
    await settle();
    if (c.typed !== undefined) page.element('message-text').value = c.typed;
    page.element(c.press).click();
    await settle();
    await settle();
    if (c.body === null) {
      assert.equal(requests.length, 1, `${c.what}: only the pairing question`);
    } else {
      const sent = requests[1];
      assert.deepEqual([sent.path, sent.method, sent.headers['X-Bediening'], sent.body],
        ['/bediening/bericht', 'POST', CODE, c.body], c.what);
    }
    assert.equal(page.element('remote-note').textContent, c.note, c.what);
    if (c.field !== undefined) assert.equal(page.element('message-text').value, c.field, c.what);
  }
});

test('a reload keeps the pairing the tab holds; a code the clock refuses is dropped', async () => {
  const cases = [
    { what: 'reloaded, still paired', kept: CODE, answer: 204, remote: 'buttons; ""', after: [['tafeltempo-bediening', CODE]] },
    { what: 'reloaded after the clock made a new code', kept: CODE, answer: 403, remote: `"${LOST}"`, after: [] },
    { what: 'a damaged store pairs nothing', kept: 'xyz', answer: 204, remote: 'nothing',
      after: [['tafeltempo-bediening', 'xyz']] },
    { what: 'nothing kept: the room\'s page', kept: null, answer: 204, remote: 'nothing', after: [] },
  ];
  for (const c of cases) {
    const session = new Map(c.kept ? [['tafeltempo-bediening', c.kept]] : []);
    const clock = stand_in_clock(c.answer);
    const page = open_page(360, 740, { fetch: clock.fetch, session });
    await settle();
    assert.equal(remote_seen(page), c.remote, c.what);
    assert.deepEqual([...page.session], c.after, c.what);
    assert.equal(page.location.href, 'http://klok:8080/', `${c.what}: nothing in the address`);
  }
  // Paired by a link, then a command answered 403: the tab forgets the code.
  const { page } = await paired_page(403);
  page.element('remote-longer').click();
  await settle();
  assert.deepEqual([...page.session], [], 'dropped on a 403');
});

test('Ongedaan maken shows while the clock can take something back', async () => {
  const { page } = await paired_page();
  for (const [undo, hidden] of [[undefined, true], [true, false], [false, true], [true, false], ['true', true]]) {
    page.show(snapshot({ undo }));
    assert.equal(page.element('remote-undo').hidden, hidden, String(undo));
  }
});
