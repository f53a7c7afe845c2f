// Opens the clock's page in headless Chromium, as a browser in the club would,
// and reports what it shows: a screenshot, and the face text read every 100 ms
// for a while, one line "milliseconds face" each time it changes; with an
// EXPRESSION, then a line "--" and the expression's value, as the page has it then.
// Usage: node --experimental-websocket page_probe.mjs URL SCREENSHOT.png SECONDS WIDTH HEIGHT [EXPRESSION]
import { mkdtempSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { devtools_endpoint, open_page, sleep, start_chromium } from './devtools_page.mjs';

const [url, screenshot, seconds, width, height, expression] = process.argv.slice(2);
const profile = mkdtempSync(join(tmpdir(), 'tafeltempo-page-'));
const browser = start_chromium(profile);

function finish(code) {
  browser.kill('SIGKILL');
  rmSync(profile, { recursive: true, force: true });
  process.exit(code);
}
setTimeout(() => { console.error('page_probe: no answer in time'); finish(1); }, (Number(seconds) + 30) * 1000);

const { send, sessionId } = await open_page(await devtools_endpoint(browser), url, width, height, false);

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
