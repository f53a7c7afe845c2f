// Opens the clock's page in headless Chromium, as a browser in the club would,
// and reports what it shows: a screenshot, and the face text read every 100 ms
// for a while, one line "milliseconds face" each time it changes; with an
// EXPRESSION, then a line "--" and the expression's value, as the page has it then.
// Usage: node --experimental-websocket page_probe.mjs URL SCREENSHOT.png SECONDS WIDTH HEIGHT [EXPRESSION]
import { spawn } from 'node:child_process';
import { mkdtempSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const [url, screenshot, seconds, width, height, expression] = process.argv.slice(2);
const profile = mkdtempSync(join(tmpdir(), 'tafeltempo-page-'));
const browser = spawn('chromium', [
  '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--remote-debugging-port=0', `--user-data-dir=${profile}`, 'about:blank',
], { stdio: ['ignore', 'ignore', 'pipe'] });

function finish(code) {
  browser.kill('SIGKILL');
  rmSync(profile, { recursive: true, force: true });
  process.exit(code);
}
setTimeout(() => { console.error('page_probe: no answer in time'); finish(1); }, (Number(seconds) + 30) * 1000);

const endpoint = await new Promise((resolve) => {
  let seen = '';
  browser.stderr.on('data', (chunk) => {
    seen += chunk;
    const found = seen.match(/DevTools listening on (ws:\/\/\S+)/);
    if (found) resolve(found[1]);
  });
});

const socket = new WebSocket(endpoint);
await new Promise((resolve) => socket.addEventListener('open', resolve));
let next_id = 0;
const waiting = new Map();
socket.addEventListener('message', (event) => {
  const message = JSON.parse(event.data);
  if (message.id && waiting.has(message.id)) {
    waiting.get(message.id)(message);
    waiting.delete(message.id);
  }
});
function send(method, params = {}, sessionId = undefined) {
  const id = ++next_id;
  socket.send(JSON.stringify({ id, method, params, sessionId }));
  return new Promise((resolve) => waiting.set(id, (m) => resolve(m.result || {})));
}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const { targetId } = await send('Target.createTarget', { url: 'about:blank' });
const { sessionId } = await send('Target.attachToTarget', { targetId, flatten: true });
await send('Emulation.setDeviceMetricsOverride',
  { width: Number(width), height: Number(height), deviceScaleFactor: 1, mobile: false }, sessionId);
await send('Page.enable', {}, sessionId);
await send('Page.navigate', { url }, sessionId);

const face = async () => {
  const r = await send('Runtime.evaluate',
    { expression: "document.getElementById('face').textContent", returnByValue: true }, sessionId);
  return r.result ? r.result.value : '';
};
const start = Date.now();
let last = '';
while (Date.now() - start < Number(seconds) * 1000) {
  const now = await face();
  if (now !== last) {
    console.log(`${Date.now() - start} ${now}`);
    last = now;
  }
  await sleep(100);
}
const shot = await send('Page.captureScreenshot', { format: 'png' }, sessionId);
writeFileSync(screenshot, Buffer.from(shot.data, 'base64'));
if (expression) {
  const r = await send('Runtime.evaluate', { expression, returnByValue: true }, sessionId);
  console.log('--');
  console.log(r.result ? String(r.result.value) : '');
}
finish(0);
