// Headless Chromium for the page probes, started as the probes need it on this
// closed network (no background connections), and one page in it driven over
// the DevTools protocol.
import { spawn } from 'node:child_process';

// Chromium with its own profile folder; its stderr names the DevTools address.
export function start_chromium(profile) {
  return spawn('chromium', [
    '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--remote-debugging-port=0', `--user-data-dir=${profile}`, 'about:blank',
  ], { stdio: ['ignore', 'ignore', 'pipe'] });
}

// The DevTools address, once the browser has said it.
export function devtools_endpoint(browser) {
  return new Promise((resolve) => {
    let seen = '';
    browser.stderr.on('data', (chunk) => {
      seen += chunk;
      const found = seen.match(/DevTools listening on (ws:\/\/\S+)/);
      if (found) resolve(found[1]);
    });
  });
}

// A new page of width x height going to url. send(method, params, sessionId)
// answers with the call's result; a call for the page passes its sessionId.
export async function open_page(endpoint, url, width, height, mobile) {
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
  const send = (method, params = {}, sessionId = undefined) => {
    const id = ++next_id;
    socket.send(JSON.stringify({ id, method, params, sessionId }));
    return new Promise((resolve) => waiting.set(id, (m) => resolve(m.result || {})));
  };
  const { targetId } = await send('Target.createTarget', { url: 'about:blank' });
  const { sessionId } = await send('Target.attachToTarget', { targetId, flatten: true });
  await send('Emulation.setDeviceMetricsOverride',
    { width: Number(width), height: Number(height), deviceScaleFactor: 1, mobile }, sessionId);
  await send('Page.enable', {}, sessionId);
  await send('Page.navigate', { url }, sessionId);
  return { socket, send, sessionId };
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
