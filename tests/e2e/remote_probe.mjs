// Opens a page in headless Chromium as a phone of WIDTH x HEIGHT and does what
// its steps say, in order, the way a hand would (a click is a mouse press and
// release at the middle of the element, through the browser's input). One
// line of output per step that reads something:
//   wait:MS          waits
//   until:EXPR       waits up to 15 s for EXPR to be true; "until true|false"
//   click:SELECTOR   clicks the element; "click ok|missing"
//   faces:MS         the face text every 100 ms for MS; "faces 17:40 17:40 ..."
//   value:EXPR       "value " and EXPR's value, as the page has it then
//   shot:FILE.png    a screenshot of the page
//   waitfile:FILE    waits up to a minute for FILE to appear (the scenario's go-ahead)
//   open:FILE        waits as waitfile, then goes to the address FILE holds; "open ok|none"
//   reload:          reloads the page, as pulling it down does; "reload ok"
// Usage: node --experimental-websocket remote_probe.mjs URL WIDTH HEIGHT STEP...
import { existsSync, mkdtempSync, readFileSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { devtools_endpoint, open_page, sleep, start_chromium } from './devtools_page.mjs';

const [url, width, height, ...steps] = process.argv.slice(2);
const UNTIL_LIMIT_MS = 15000;
const FILE_LIMIT_MS = 60000;
const profile = mkdtempSync(join(tmpdir(), 'tafeltempo-remote-'));
const browser = start_chromium(profile);

// Asks the browser to close with all its helper processes, then removes the
// profile once none of them writes there any more.
function finish(code) {
  const remove = () => {
    try {
      rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
    } catch (e) {
      console.error(`remote_probe: ${profile} stays: ${e.message}`);
    }
    process.exit(code);
  };
  if (browser.exitCode !== null || browser.signalCode !== null) remove();
  browser.once('exit', () => setTimeout(remove, 200));
  try {
    if (socket) socket.send(JSON.stringify({ id: 0x7fffffff, method: 'Browser.close' }));
  } catch (e) { /* not connected yet */ }
  setTimeout(() => browser.kill('SIGKILL'), 3000);
}
// However the steps go, the probe ends: a minute, plus what the steps wait.
const waits = steps.map((s) => /^(wait|faces):(\d+)$/.exec(s)).reduce((sum, m) => sum + (m ? Number(m[2]) : 0), 0) +
  steps.filter((s) => /^(waitfile|open):/.test(s)).length * FILE_LIMIT_MS;
setTimeout(() => { console.log('remote_probe: no answer in time'); finish(1); }, 60000 + waits);
let socket = null;

const page = await open_page(await devtools_endpoint(browser), url, width, height, true);
socket = page.socket;
const { send, sessionId } = page;

async function value(expression) {
  const r = await send('Runtime.evaluate', { expression, returnByValue: true }, sessionId);
  return r.result ? r.result.value : undefined;
}

async function until(expression) {
  const start = Date.now();
  while (Date.now() - start < UNTIL_LIMIT_MS) {
    if (await value(`Boolean(${expression})`)) return true;
    await sleep(100);
  }
  return false;
}

async function click(selector) {
  const box = await value(`(() => { const e = document.querySelector(${JSON.stringify(selector)});
    if (!e || e.offsetParent === null) return null;
    const r = e.getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2]; })()`);
  if (!box) return 'missing';
  const [x, y] = box;
  for (const type of ['mousePressed', 'mouseReleased'])
    await send('Input.dispatchMouseEvent', { type, x, y, button: 'left', clickCount: 1 }, sessionId);
  return 'ok';
}

async function file_appears(path) {
  const start = Date.now();
  while (!existsSync(path)) {
    if (Date.now() - start > FILE_LIMIT_MS) return false;
    await sleep(100);
  }
  return true;
}

// The address in the file, as a person opens a link; the same page with
// another fragment only changes its fragment, as a browser does.
async function open(path) {
  if (!(await file_appears(path))) return 'none';
  await send('Page.navigate', { url: readFileSync(path, 'utf8').trim() }, sessionId);
  return 'ok';
}

async function faces(ms) {
  const seen = [];
  const start = Date.now();
  while (Date.now() - start < ms) {
    seen.push(await value("document.getElementById('face').textContent"));
    await sleep(100);
  }
  return seen.join(' ');
}

for (const step of steps) {
  const colon = step.indexOf(':');
  const [word, rest] = [step.slice(0, colon), step.slice(colon + 1)];
  if (word === 'wait') await sleep(Number(rest));
  else if (word === 'until') console.log(`until ${await until(rest)}`);
  else if (word === 'click') console.log(`click ${await click(rest)}`);
  else if (word === 'faces') console.log(`faces ${await faces(Number(rest))}`);
  else if (word === 'value') console.log(`value ${String(await value(rest))}`);
  else if (word === 'waitfile') await file_appears(rest);
  else if (word === 'open') console.log(`open ${await open(rest)}`);
  else if (word === 'reload') {
    await send('Page.reload', { ignoreCache: false }, sessionId);
    console.log('reload ok');
  }
  else if (word === 'shot') {
    const shot = await send('Page.captureScreenshot', { format: 'png' }, sessionId);
    writeFileSync(rest, Buffer.from(shot.data, 'base64'));
  } else {
    console.log(`remote_probe: no such step: ${step}`);
    finish(2);
  }
}
finish(0);
