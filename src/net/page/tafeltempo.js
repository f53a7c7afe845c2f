// Tafeltempo on the network: follows the clock's event stream and shows the
// face as the projector does, with where the evening is (its expected end and
// the rounds' end times, as the clock computes them); reconnects by itself,
// can sound the signals after one tap, and shows the page's address as a QR
// code. Read-only.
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

const face = document.getElementById('face');
const label = document.getElementById('label');
const evening = document.getElementById('evening');
const rounds = document.getElementById('rounds');
const measure = document.getElementById('measure');
const status_line = document.getElementById('status');
const sound_button = document.getElementById('sound');
const share_button = document.getElementById('share');
const fullscreen_button = document.getElementById('fullscreen');
const share_panel = document.getElementById('share-panel');
const theme_color = document.querySelector('meta[name="theme-color"]');

let source = null;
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
// 8"), or what comes before a session, and when the phase ends.
function label_text(snapshot) {
  const parts = [];
  const words = typeof snapshot.line === 'string' ? snapshot.line : snapshot.label;
  if (words) parts.push(words);
  if (snapshot.state === 'running' && snapshot.ends) parts.push('tot ' + snapshot.ends);
  if (snapshot.state === 'paused') parts.push('KLOK GESTOPT');
  return parts.join('  \u00b7  ');
}

function evening_text(snapshot) {
  return snapshot.evening ? 'Einde avond \u00b1 ' + snapshot.evening : '';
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
  const width = window.innerWidth;
  const height = window.innerHeight;
  const probe = 100;
  const widest = Math.max(text_width(WIDEST_FACE, probe), text_width(face.textContent, probe), 1);
  const list_height = rounds.hidden ? 0 : rounds.getBoundingClientRect().height;
  const lines = 1 + 1.2 * LABEL_RATIO + (evening.textContent ? 1.2 * EVENING_RATIO : 0);
  let size = Math.min(0.9 * width * probe / widest, (0.88 * height - list_height) / lines);
  size = Math.max(size, 12);
  face.style.fontSize = size + 'px';
  label.style.fontSize = line_size(label, size * LABEL_RATIO, width) + 'px';
  evening.style.fontSize = line_size(evening, size * EVENING_RATIO, width) + 'px';
}

function show(snapshot) {
  const face_before = face.textContent;
  const label_before = label.textContent;
  const evening_before = evening.textContent;
  face.textContent = snapshot.face || '';
  label.textContent = label_text(snapshot);
  evening.textContent = evening_text(snapshot);
  const list_changed = show_rounds(snapshot);
  document.body.style.backgroundColor = snapshot.back;
  document.body.style.color = snapshot.text;
  if (theme_color) theme_color.content = snapshot.back;
  if (face.textContent.length !== face_before.length || label.textContent !== label_before ||
      evening.textContent !== evening_before || list_changed)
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
  source.onopen = function () { last_signal = null; };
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

function poll() {
  probe_state(function (reached) {
    if (!reached) {
      set_connected(false);
      last_signal = null;
    }
    setTimeout(poll, POLL_MS);
  });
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
  const address = window.location.href;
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
  fit();
  if (typeof EventSource === 'function') {
    connect();
    setInterval(check_silence, CHECK_EVERY_MS);
  } else {
    poll();
  }
}

start();
