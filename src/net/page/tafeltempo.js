// Tafeltempo on the network: follows the clock's event stream and shows the
// face as the projector does; reconnects by itself, can sound the signals
// after one tap, and shows the page's address as a QR code. Read-only.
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

const face = document.getElementById('face');
const label = document.getElementById('label');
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

function label_text(snapshot) {
  const parts = [];
  if (snapshot.label) parts.push(snapshot.label);
  if (snapshot.state === 'running' && snapshot.ends) parts.push('tot ' + snapshot.ends);
  if (snapshot.state === 'paused') parts.push('KLOK GESTOPT');
  return parts.join('  \u00b7  ');
}

function text_width(text, size) {
  measure.style.fontSize = size + 'px';
  measure.textContent = text;
  return measure.getBoundingClientRect().width;
}

// The digits as large as the screen allows: the widest face the clock shows
// (or the present one, when wider) at 90 % of the width, and the digits with
// the label line within the height.
function fit() {
  const width = window.innerWidth;
  const height = window.innerHeight;
  const probe = 100;
  const widest = Math.max(text_width(WIDEST_FACE, probe), text_width(face.textContent, probe), 1);
  let size = Math.min(0.9 * width * probe / widest, 0.88 * height / (1 + 1.2 * LABEL_RATIO));
  size = Math.max(size, 12);
  face.style.fontSize = size + 'px';
  let label_size = Math.max(size * LABEL_RATIO, 14);
  const label_width = label.textContent ? text_width(label.textContent, label_size) : 0;
  if (label_width > 0.94 * width) label_size *= 0.94 * width / label_width;
  label.style.fontSize = label_size + 'px';
}

function show(snapshot) {
  const face_before = face.textContent;
  const label_before = label.textContent;
  face.textContent = snapshot.face || '';
  label.textContent = label_text(snapshot);
  document.body.style.backgroundColor = snapshot.back;
  document.body.style.color = snapshot.text;
  if (theme_color) theme_color.content = snapshot.back;
  if (face.textContent.length !== face_before.length || label.textContent !== label_before) fit();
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
