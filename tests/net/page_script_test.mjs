// The page's own script, run in Node against a small stand-in document: what
// the lines under the digits and the list of rounds say for each snapshot the
// clock sends, and that odd snapshots leave the page standing.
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
    this.classList = { toggle() {}, add() {}, remove() {} };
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
  addEventListener() {}
  getBoundingClientRect() {
    const size = parseFloat(this.style.fontSize) || 16;
    if (this.tagName === 'ol') return { width: 0, height: this.hidden ? 0 : 20 * Math.ceil(this.children.length / 5) };
    return { width: this.textContent.length * size * 0.6, height: this.hidden ? 0 : size * 1.2 };
  }
}

// A fresh page: the script run in its own context, on a screen of width by height.
function open_page(width = 390, height = 844) {
  const elements = new Map();
  const element = (id, tag = 'div') => {
    if (!elements.has(id)) elements.set(id, new Element(tag));
    return elements.get(id);
  };
  element('rounds', 'ol').hidden = true;
  const document = {
    body: new Element('body'),
    documentElement: new Element('html'),
    getElementById: (id) => element(id),
    querySelector: () => element('theme-color', 'meta'),
    createElement: (tag) => new Element(tag),
    addEventListener() {},
  };
  const context = {
    document,
    window: { innerWidth: width, innerHeight: height, addEventListener() {}, location: { href: 'http://klok:8080/' } },
    Audio: class { play() { return Promise.resolve(); } pause() {} },
    // No EventSource: the page polls, and the poll never answers here.
    fetch: () => new Promise(() => {}),
    AbortController,
    setTimeout: () => 0,
    clearTimeout: () => {},
    setInterval: () => 0,
    JSON, Math, Number, String, Array, Date, Promise, Error,
  };
  vm.createContext(context);
  vm.runInContext(source, context, { filename: 'tafeltempo.js' });
  return { show: context.show, element };
}

// A snapshot as the clock sends it, with what a case changes.
function snapshot(fields) {
  return Object.assign({
    seq: 7, face: '12:34', text: '#FE4542', back: '#2E3639', label: 'RONDE 3', ends: '20:12', state: 'running',
    signal: { slot: 'start', seq: 1 }, line: 'RONDE 3 van 4', evening: '22:26', round: 3,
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
    { what: 'round 3 of 4', fields: {}, label: 'RONDE 3 van 4  \u00b7  tot 20:12', evening: 'Einde avond \u00b1 22:26' },
    { what: 'its change', fields: { line: 'PAUZE na Ronde 3 van 4', label: 'PAUZE na Ronde 3', ends: '20:14' },
      label: 'PAUZE na Ronde 3 van 4  \u00b7  tot 20:14', evening: 'Einde avond \u00b1 22:26' },
    { what: 'halted: the evening\'s end stays', fields: { state: 'paused', ends: '' },
      label: 'RONDE 3 van 4  \u00b7  KLOK GESTOPT', evening: 'Einde avond \u00b1 22:26' },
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
