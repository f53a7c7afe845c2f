// Tafeltempo on the network: follows the clock's event stream and shows the
// face as the projector does, with where the evening is (its expected end and
// the rounds' end times, as the clock computes them); reconnects by itself,
// can sound the signals after one tap, and shows the page's address as a QR
// code. Opened with a pairing link (#bediening=<code>) it is also the remote of
// that clock: the code lives in this page's memory and this tab's
// sessionStorage only (so a reload keeps it), and every command goes with it
// in a header; the clock decides what it accepts and says so.
'use strict';

const EVENTS_PATH = '/events';
const STATE_PATH = '/state';
const RECONNECT_MS = 3000;    // after the stream was refused or closed for good
const QUIET_AFTER_MS = 6000;  // controls fade when nobody touches the page
const CHECK_EVERY_MS = 2000;  // how often a silent stream is looked at
const SILENT_LIMIT_MS = 8000; // the clock speaks every second while it ticks
const PROBE_LIMIT_MS = 4000;
const POLL_MS = 1000;         // only without EventSource
const WIDEST_FACE = '88:88';
const LABEL_RATIO = 0.14;     // label height against the digits
const EVENING_RATIO = 0.11;   // the evening's end line against the digits
const SMALLEST_LINE = 14;     // px: a line under the digits is never drawn smaller, unless too wide
const REMOTE_PATH = '/bediening/';
const REMOTE_CHECK = 'controle';
const REMOTE_HEADER = 'X-Bediening';
const REMOTE_FRAGMENT = /^#bediening=(.*)$/;
const REMOTE_CODE = /^[0-9a-f]{32}$/;
const REMOTE_LIMIT_MS = 5000;      // a command not answered by then is said to have failed
const NOTE_SHOWN_MS = 2500;        // "Verstuurd" and the like, then the line clears
const PRESSED_MS = 180;            // the pressed look lasts at least this long
const LOCKED_RETRY_MS = 60000;     // the clock locks an address out for a minute
const CONTROLS_STRIP = 48;         // px kept free at the top for the small controls, beside a remote
const MESSAGE_WORD = 'bericht';
const MESSAGE_MAX_BYTES = 180;     // the clock refuses a longer body unread
const READY_TEXTS = ['Koffie staat klaar', 'Nog \u00e9\u00e9n spel', 'Laatste ronde'];
const LOST_TEXT = 'Deze telefoon bedient de klok niet meer. Scan de nieuwe code.';
const KEPT_CODE = 'tafeltempo-bediening'; // the code's key in this tab's sessionStorage

const face = document.getElementById('face');
const label = document.getElementById('label');
const bericht = document.getElementById('bericht');
const evening = document.getElementById('evening');
const rounds = document.getElementById('rounds');
const measure = document.getElementById('measure');
const status_line = document.getElementById('status');
const sound_button = document.getElementById('sound');
const share_button = document.getElementById('share');
const fullscreen_button = document.getElementById('fullscreen');
const share_panel = document.getElementById('share-panel');
const theme_color = document.querySelector('meta[name="theme-color"]');
const remote = document.getElementById('remote');
const remote_buttons = document.getElementById('remote-buttons');
const remote_note = document.getElementById('remote-note');
const start_button = document.getElementById('remote-start');
const undo_button = document.getElementById('remote-undo');
const confirm_panel = document.getElementById('confirm-panel');
const confirm_what = document.getElementById('confirm-what');

let source = null;
let stream_opened = false;
let reconnect_timer = null;
let last_heard = Date.now();
let probing = false;
let last_sequence = -1;
let last_signal = null; // the signal seq to compare with; null: take the next as it is
let sound_on = false;
const player = new Audio();
player.preload = 'auto';

// ---- The face ------------------------------------------------------------

// The words under the digits: the round as the room reads it ("RONDE 3 van
// 8"), or what comes before a session, and when the phase ends: in a change,
// when the next round begins.
function label_text(snapshot) {
  const parts = [];
  const words = typeof snapshot.line === 'string' ? snapshot.line : snapshot.label;
  if (words) parts.push(words);
  if (snapshot.state === 'running' && snapshot.next) parts.push(snapshot.next);
  else if (snapshot.state === 'running' && snapshot.ends) parts.push('tot ' + snapshot.ends);
  if (snapshot.state === 'paused') parts.push('KLOK GESTOPT');
  return parts.join('  \u00b7  ');
}

function evening_text(snapshot) {
  return snapshot.evening ? 'Einde avond ca. ' + snapshot.evening : '';
}

// The evening's rounds as the list shows them: the one that runs marked, the
// ones played ticked off, the others with the time their play should end.
function round_items(snapshot) {
  const ends = Array.isArray(snapshot.rounds) ? snapshot.rounds : [];
  const current = Number(snapshot.round) || 0;
  return ends.map(function (end, i) {
    const n = i + 1;
    const time = typeof end === 'string' ? end : '';
    const state = n === current ? 'now' : n < current || !time ? 'played' : 'next';
    return {
      n: n,
      state: state,
      time: time || '\u2713',
      spoken: 'Ronde ' + n + (time ? ', einde ' + time : ', gespeeld') + (state === 'now' ? ', nu' : ''),
    };
  });
}

let rounds_shown = '';

// Rebuilds the list only when it changed; true when it did.
function show_rounds(snapshot) {
  const items = round_items(snapshot);
  const key = JSON.stringify(items);
  if (key === rounds_shown) return false;
  rounds_shown = key;
  rounds.textContent = '';
  for (const item of items) {
    const entry = document.createElement('li');
    entry.className = item.state;
    entry.setAttribute('aria-label', item.spoken);
    if (item.state === 'now') entry.setAttribute('aria-current', 'step');
    const number = document.createElement('span');
    number.className = 'n';
    number.textContent = String(item.n);
    const time = document.createElement('span');
    time.className = 't';
    time.textContent = item.time;
    entry.appendChild(number);
    entry.appendChild(time);
    rounds.appendChild(entry);
  }
  rounds.hidden = items.length === 0;
  return true;
}

function text_width(text, size) {
  measure.style.fontSize = size + 'px';
  measure.textContent = text;
  return measure.getBoundingClientRect().width;
}

// A line's size: its share of the digits, never below SMALLEST_LINE, and
// smaller again when it would be wider than the screen.
function line_size(element, wanted, width) {
  let size = Math.max(wanted, SMALLEST_LINE);
  const line_width = element.textContent ? text_width(element.textContent, size) : 0;
  if (line_width > 0.94 * width) size *= 0.94 * width / line_width;
  return size;
}

// The digits as large as the screen allows: the widest face the clock shows
// (or the present one, when wider) at 90 % of the width, and the digits with
// the lines and the list of rounds under them within the height. The list
// keeps its own small size: the digits stay the biggest thing.
function fit() {
  // A remote on a screen held sideways stands beside the digits, else under them.
  const beside = !remote.hidden && window.innerWidth > 1.2 * window.innerHeight;
  document.body.classList.toggle('paired', !remote.hidden);
  document.body.classList.toggle('beside', beside);
  const remote_box = remote.hidden ? {width: 0, height: 0} : remote.getBoundingClientRect();
  const width = window.innerWidth - (beside ? remote_box.width + 0.04 * window.innerWidth : 0);
  const height = window.innerHeight - (remote.hidden ? 0 : CONTROLS_STRIP);
  const probe = 100;
  const widest = Math.max(text_width(WIDEST_FACE, probe), text_width(face.textContent, probe), 1);
  const list_height = rounds.hidden ? 0 : rounds.getBoundingClientRect().height;
  const remote_height = beside ? 0 : remote_box.height;
  const lines = 1 + 1.2 * LABEL_RATIO + (evening.textContent ? 1.2 * EVENING_RATIO : 0) +
    (bericht.textContent ? 1.2 * LABEL_RATIO : 0);
  let size = Math.min(0.9 * width * probe / widest, (0.88 * height - list_height - remote_height) / lines);
  size = Math.max(size, 12);
  face.style.fontSize = size + 'px';
  label.style.fontSize = line_size(label, size * LABEL_RATIO, width) + 'px';
  evening.style.fontSize = line_size(evening, size * EVENING_RATIO, width) + 'px';
  bericht.style.fontSize = line_size(bericht, size * LABEL_RATIO, width) + 'px';
}

function show(snapshot) {
  const face_before = face.textContent;
  const label_before = label.textContent;
  const evening_before = evening.textContent;
  const bericht_before = bericht.textContent;
  face.textContent = snapshot.face || '';
  // Outside input: only ever text, never markup.
  bericht.textContent = typeof snapshot.bericht === 'string' ? snapshot.bericht : '';
  bericht.hidden = !bericht.textContent;
  label.textContent = label_text(snapshot);
  evening.textContent = evening_text(snapshot);
  const list_changed = show_rounds(snapshot);
  start_button.textContent = start_word(snapshot);
  const undo_hidden = snapshot.undo !== true;
  const undo_changed = undo_button.hidden !== undo_hidden;
  undo_button.hidden = undo_hidden;
  document.body.style.backgroundColor = snapshot.back;
  document.body.style.color = snapshot.text;
  if (theme_color) theme_color.content = snapshot.back;
  if (face.textContent.length !== face_before.length || label.textContent !== label_before ||
      evening.textContent !== evening_before || bericht.textContent !== bericht_before || list_changed ||
      undo_changed)
    fit();
}

// ---- Signals -------------------------------------------------------------

// A new signal (its seq rises) sounds when sound is on; the one present when
// the page connects does not, nor one launched while the clock was away.
function follow_signal(snapshot) {
  if (snapshot.seq < last_sequence) last_signal = null; // the clock was started anew
  last_sequence = snapshot.seq;
  const signal = snapshot.signal || {seq: 0, slot: ''};
  const is_new = last_signal !== null && signal.seq > last_signal;
  last_signal = signal.seq;
  if (is_new && sound_on && signal.slot) {
    player.src = '/signal/' + encodeURIComponent(signal.slot) + '?n=' + signal.seq;
    player.play().catch(function () {});
  }
}

// A short silent WAV: playing something during the tap lets the browser
// play the signals later without another tap.
function silence() {
  const samples = 64;
  const bytes = [];
  function text(s) { for (const c of s) bytes.push(c.charCodeAt(0)); }
  function u32(n) { bytes.push(n & 255, (n >> 8) & 255, (n >> 16) & 255, (n >>> 24) & 255); }
  function u16(n) { bytes.push(n & 255, (n >> 8) & 255); }
  text('RIFF'); u32(36 + samples); text('WAVE');
  text('fmt '); u32(16); u16(1); u16(1); u32(8000); u32(8000); u16(1); u16(8);
  text('data'); u32(samples);
  for (let i = 0; i < samples; i++) bytes.push(128);
  return 'data:audio/wav;base64,' + btoa(String.fromCharCode.apply(null, bytes));
}

function toggle_sound() {
  sound_on = !sound_on;
  if (sound_on) {
    player.src = silence();
    player.play().catch(function () {});
  } else {
    player.pause();
  }
  sound_button.textContent = sound_on ? 'Geluid uit' : 'Geluid aan';
  sound_button.setAttribute('aria-pressed', sound_on ? 'true' : 'false');
}

// ---- Connection ----------------------------------------------------------

function set_connected(connected) {
  status_line.hidden = connected;
  document.body.classList.toggle('lost', !connected);
}

function receive(data) {
  let snapshot;
  try {
    snapshot = JSON.parse(data);
  } catch (e) {
    return;
  }
  last_heard = Date.now();
  set_connected(true);
  show(snapshot);
  follow_signal(snapshot);
}

function schedule_reconnect() {
  if (reconnect_timer !== null) return;
  reconnect_timer = setTimeout(function () {
    reconnect_timer = null;
    connect();
  }, RECONNECT_MS);
}

function connect() {
  if (source) source.close();
  last_heard = Date.now();
  source = new EventSource(EVENTS_PATH);
  source.onopen = function () {
    last_signal = null;
    // A clock started anew has a new code: ask again whether this one holds.
    if (stream_opened) check_pairing();
    stream_opened = true;
  };
  source.onmessage = function (event) { receive(event.data); };
  source.onerror = function () {
    set_connected(false);
    // CONNECTING: the browser tries again itself; CLOSED: it has given up.
    if (source.readyState === EventSource.CLOSED) schedule_reconnect();
  };
}

// Asks /state within a time limit; calls done(true) with the state applied.
function probe_state(done) {
  const controller = typeof AbortController === 'function' ? new AbortController() : null;
  const timer = setTimeout(function () { if (controller) controller.abort(); }, PROBE_LIMIT_MS);
  fetch(STATE_PATH, {cache: 'no-store', signal: controller ? controller.signal : undefined})
    .then(function (response) {
      if (!response.ok) throw new Error(String(response.status));
      return response.text();
    })
    .then(function (text) { clearTimeout(timer); receive(text); done(true); })
    .catch(function () { clearTimeout(timer); done(false); });
}

// A stream can go silent without an error when the clock computer vanishes
// from the network (its keepalive comments never reach the script); after a
// silence /state tells whether the clock is there and whether it said more.
function check_silence() {
  if (probing || Date.now() - last_heard < SILENT_LIMIT_MS) return;
  probing = true;
  const sequence_before = last_sequence;
  probe_state(function (reached) {
    probing = false;
    if (reached && last_sequence <= sequence_before) return; // there, and nothing missed
    if (!reached) set_connected(false);
    connect();
  });
}

let poll_lost = false;
function poll() {
  probe_state(function (reached) {
    if (!reached) {
      set_connected(false);
      last_signal = null;
    } else if (poll_lost) {
      check_pairing();
    }
    poll_lost = !reached;
    setTimeout(poll, POLL_MS);
  });
}

// ---- The remote ---------------------------------------------------------

let remote_code = null;     // the pairing code: in memory and this tab's sessionStorage, never in the address
let pairing_busy = false;
let note_timer = null;
let pairing_timer = null;

// The button that starts, halts and resumes says which of the three it does now.
function start_word(snapshot) {
  if (snapshot.state === 'running') return 'Pauze';
  if (snapshot.state === 'paused') return 'Verder';
  return 'Start';
}

// Takes the code from a pairing link's fragment and takes the fragment off the
// address, so a screenshot, a bookmark or a shared link does not carry it. A
// fragment that is not a code goes too, and pairs nothing.
function take_remote_code() {
  const location = window.location;
  const found = REMOTE_FRAGMENT.exec(location.hash || '');
  if (!found) return null;
  if (window.history && typeof window.history.replaceState === 'function')
    window.history.replaceState(null, '', location.pathname + location.search);
  const code = found[1].toLowerCase();
  return REMOTE_CODE.test(code) ? code : '';
}

// The tab's own store, which a reload keeps and closing the tab empties; never
// localStorage or a cookie, which would outlive the evening. A browser that
// refuses it only loses the pairing at a reload.
function kept_code() {
  try {
    const code = window.sessionStorage ? window.sessionStorage.getItem(KEPT_CODE) : null;
    return code && REMOTE_CODE.test(code) ? code : null;
  } catch (e) {
    return null;
  }
}

function keep_code(code) {
  try {
    if (!window.sessionStorage) return;
    if (code) window.sessionStorage.setItem(KEPT_CODE, code);
    else window.sessionStorage.removeItem(KEPT_CODE);
  } catch (e) {
    // Kept in memory all the same.
  }
}

// One control request (with body, a text, for the message); done(status) with
// the HTTP status, or 0 when the clock did not answer in time. No cookies, no
// cache: only the header counts.
function remote_post(word, done, body) {
  const controller = typeof AbortController === 'function' ? new AbortController() : null;
  const timer = setTimeout(function () { if (controller) controller.abort(); }, REMOTE_LIMIT_MS);
  const headers = {};
  headers[REMOTE_HEADER] = remote_code;
  fetch(REMOTE_PATH + word, {
    method: 'POST', headers: headers, credentials: 'omit', cache: 'no-store',
    body: typeof body === 'string' ? body : undefined,
    signal: controller ? controller.signal : undefined,
  }).then(function (response) {
    clearTimeout(timer);
    done(response.status, response);
  }).catch(function () {
    clearTimeout(timer);
    done(0, null);
  });
}

function say(text, for_a_moment) {
  clearTimeout(note_timer);
  remote_note.textContent = text;
  if (for_a_moment) note_timer = setTimeout(function () { remote_note.textContent = ''; }, NOTE_SHOWN_MS);
}

// The remote under the digits: its buttons, or only a line that says why not.
function show_remote(buttons, text) {
  remote.hidden = false;
  remote_buttons.hidden = !buttons;
  if (!buttons) answer_confirm(false);
  say(text, false);
  fit();
}

// The clock no longer knows this code: a new one was made, control was turned
// off, or the clock was started anew.
function lose_pairing() {
  keep_code(null);
  show_remote(false, LOST_TEXT);
}

// How long the clock asks us to wait, within reason.
function retry_after_ms(response, fallback) {
  const header = response && response.headers && typeof response.headers.get === 'function'
    ? Number(response.headers.get('Retry-After')) : NaN;
  return header > 0 && header <= 600 ? header * 1000 : fallback;
}

// Asks the clock whether this page's code still pairs it: at the start, and
// each time the event stream comes back.
function check_pairing() {
  if (remote_code === null || pairing_busy) return;
  if (remote_code === '') { lose_pairing(); return; }
  pairing_busy = true;
  clearTimeout(pairing_timer);
  const asked = remote_code;
  remote_post(REMOTE_CHECK, function (status, response) {
    pairing_busy = false;
    // A new code came meanwhile: this answer was about the old one.
    if (asked !== remote_code) { check_pairing(); return; }
    if (status === 204) {
      show_remote(true, '');
    } else if (status === 429) {
      show_remote(false, 'Even wachten');
      pairing_timer = setTimeout(check_pairing, retry_after_ms(response, LOCKED_RETRY_MS));
    } else if (status === 0 || status >= 500) {
      // Not there now; the stream's return asks again, and so does this.
      pairing_timer = setTimeout(check_pairing, RECONNECT_MS);
    } else {
      lose_pairing();
    }
  });
}

// What the clock's answer to a command means to the one who pressed: done
// (204), or received but not yet decided (202, the clock took longer than a
// second); a refusal (409) says why in its body.
function answer_text(status) {
  if (status === 204) return 'Uitgevoerd';
  if (status >= 200 && status < 300) return 'Verstuurd';
  if (status === 429) return 'Even wachten';
  if (status === 0) return 'Geen antwoord van de klok';
  return 'Niet gelukt (' + status + ')';
}

// Sends a command at once (the message with its text); the button looks
// pressed until the clock answers. The digits themselves confirm it, through
// the event stream. A refusal says why: the clock's (409) or the text's (400).
function send_command(button, word, body) {
  if (!remote_code) return;
  const pressed_at = Date.now();
  const code = remote_code;
  button.classList.add('pressed');
  say('', false);
  if (typeof navigator !== 'undefined' && navigator.vibrate) navigator.vibrate(15);
  remote_post(word, function (status, response) {
    setTimeout(function () { button.classList.remove('pressed'); },
      Math.max(0, PRESSED_MS - (Date.now() - pressed_at)));
    if (status === 403) {
      if (code === remote_code) lose_pairing();
      return;
    }
    if ((status === 409 || status === 400) && response && typeof response.text === 'function') {
      response.text().then(function (reason) {
        say(String(reason).replace(/^400 /, '').trim() || answer_text(status), true);
      }, function () { say(answer_text(status), true); });
      return;
    }
    say(answer_text(status), true);
  }, body);
}

// The message to the room: a ready text or the typed one, sent as UTF-8;
// an empty one clears it. A refusal is said in the clock's own words.
function utf8_bytes(text) {
  return typeof TextEncoder === 'function' ? new TextEncoder().encode(text).length : unescape(encodeURIComponent(text)).length;
}

function send_message(button, text) {
  if (!remote_code) return;
  if (utf8_bytes(text) > MESSAGE_MAX_BYTES) { say('Bericht te lang', true); return; }
  send_command(button, MESSAGE_WORD, text);
}

function wire_message() {
  const field = document.getElementById('message-text');
  READY_TEXTS.forEach(function (text, i) {
    const button = document.getElementById('message-ready-' + (i + 1));
    button.textContent = text;
    button.addEventListener('click', function () { send_message(button, text); });
  });
  const send = document.getElementById('message-send');
  const typed = function () { return String(field.value || ''); };
  send.addEventListener('click', function () { send_message(send, typed()); });
  field.addEventListener('keydown', function (event) {
    if (event && event.key === 'Enter') send_message(send, typed());
  });
  const clear = document.getElementById('message-clear');
  clear.addEventListener('click', function () {
    field.value = '';
    send_message(clear, '');
  });
}

// Volgende ronde, Vooruit and Afbreken throw time away: they ask first, on the page.
let confirm_pending = null;
function ask_first(button, word, name) {
  confirm_pending = {button: button, word: word};
  confirm_what.textContent = name;
  confirm_panel.hidden = false;
}

function answer_confirm(yes) {
  const pending = confirm_pending;
  confirm_pending = null;
  confirm_panel.hidden = true;
  if (yes && pending) send_command(pending.button, pending.word);
}

let remote_wired = false;
function wire_remote() {
  if (remote_wired) return;
  remote_wired = true;
  const direct = [['remote-start', 'start'], ['remote-longer', 'langer'], ['remote-shorter', 'korter'],
    ['remote-undo', 'ongedaan']];
  for (const [id, word] of direct) {
    const button = document.getElementById(id);
    button.addEventListener('click', function () { send_command(button, word); });
  }
  for (const [id, word, name] of [['remote-next', 'volgende', 'Volgende ronde'], ['remote-forward', 'vooruit', 'Vooruit'],
    ['remote-abort', 'afbreken', 'Afbreken']]) {
    const button = document.getElementById(id);
    button.addEventListener('click', function () { ask_first(button, word, name); });
  }
  wire_message();
  document.getElementById('confirm-yes').addEventListener('click', function () { answer_confirm(true); });
  document.getElementById('confirm-no').addEventListener('click', function () { answer_confirm(false); });
}

// A pairing link opened, or scanned while the page was open already (the
// browser then only changes the fragment): the code replaces any before it.
function take_pairing_link() {
  const code = take_remote_code();
  if (code === null) return;
  remote_code = code;
  keep_code(code);
  wire_remote();
  check_pairing();
}

// Reloaded, the tab still holds the code its pairing link brought.
function start_remote() {
  take_pairing_link();
  if (remote_code === null) {
    const kept = kept_code();
    if (kept) {
      remote_code = kept;
      wire_remote();
      check_pairing();
    }
  }
  window.addEventListener('hashchange', take_pairing_link);
}

// ---- Controls ------------------------------------------------------------

function fullscreen_element() {
  return document.fullscreenElement || document.webkitFullscreenElement || null;
}

function toggle_fullscreen() {
  const root = document.documentElement;
  if (fullscreen_element()) {
    (document.exitFullscreen || document.webkitExitFullscreen).call(document);
  } else {
    const request = root.requestFullscreen || root.webkitRequestFullscreen;
    const result = request.call(root);
    if (result && result.catch) result.catch(function () {});
  }
}

function show_share() {
  // Never a pairing code in the QR, whatever the address bar holds.
  const address = window.location.href.split('#')[0];
  const qr = qrcode(0, 'M');
  qr.addData(address);
  qr.make();
  document.getElementById('qr').innerHTML = qr.createSvgTag({cellSize: 4, margin: 4, scalable: true});
  document.getElementById('address').textContent = address;
  share_panel.hidden = false;
}

let quiet_timer = null;
function wake_controls() {
  document.body.classList.remove('quiet');
  clearTimeout(quiet_timer);
  quiet_timer = setTimeout(function () { document.body.classList.add('quiet'); }, QUIET_AFTER_MS);
}

function start() {
  sound_button.addEventListener('click', toggle_sound);
  share_button.addEventListener('click', show_share);
  document.getElementById('share-close').addEventListener('click', function () { share_panel.hidden = true; });
  if (document.fullscreenEnabled || document.webkitFullscreenEnabled)
    fullscreen_button.addEventListener('click', toggle_fullscreen);
  else
    fullscreen_button.hidden = true;
  if (typeof qrcode !== 'function') share_button.hidden = true;
  for (const name of ['pointerdown', 'pointermove', 'keydown', 'touchstart'])
    document.addEventListener(name, wake_controls, {passive: true});
  window.addEventListener('resize', fit);
  document.addEventListener('fullscreenchange', fit);
  if (document.fonts && document.fonts.ready) document.fonts.ready.then(fit);
  wake_controls();
  start_remote();
  fit();
  if (typeof EventSource === 'function') {
    connect();
    setInterval(check_silence, CHECK_EVERY_MS);
  } else {
    poll();
  }
}

start();
