#!/usr/bin/env node
// Plays the browser build in headless Chromium as a phone would (390x844 CSS pixels at a pixel
// ratio of 3, touch): waits for the first board of level 1, drags each piece into its slot with
// touches, checks that the board is won, the next step stored and the sound started; plays the
// second board with the mouse, which wins level 1 and its coins; reloads the page and checks that
// the game goes on at level 2 with the same coins, from the browser's storage; turns the phone to
// landscape and back. It also reports the download's gzipped size (at most 5 MB) and the time to
// the first board.
//
// Usage: node tests/web/browser_test.mjs SITE_DIR [--out DIR] [--chromium PATH]
//   SITE_DIR holds emoji_puzzle.html with its .js, .wasm and .data; DIR receives the screenshots.
// Chromium is driven through its DevTools protocol over a pipe, so nothing but Node is needed.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, mobile: true };
const DOWNLOAD_LIMIT = 5 * 1024 * 1024;
const PAGE = 'emoji_puzzle.html';
// Every audio context of the page's OpenAL is running (none at all counts as not).
const AUDIO_RUNNING = "typeof AL !== 'undefined' && Object.values(AL.contexts || {}).some(Boolean) && " +
  "Object.values(AL.contexts).every((c) => !c || c.audioCtx.state === 'running')";

function parseArgs(argv) {
  const options = { site: null, out: process.cwd(), chromium: '/usr/bin/chromium' };
  for (let i = 0; i < argv.length; ++i) {
    if (argv[i] === '--out') options.out = argv[++i];
    else if (argv[i] === '--chromium') options.chromium = argv[++i];
    else if (!options.site) options.site = argv[i];
    else throw new Error(`unknown argument '${argv[i]}'`);
  }
  if (!options.site) throw new Error('usage: node tests/web/browser_test.mjs SITE_DIR [--out DIR] [--chromium PATH]');
  return options;
}

// --- the page's files, served on the loopback address only ---

const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.png': 'image/png' };

function serve(site) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname).replace(/^\/+/, '');
    const file = path.join(site, name || PAGE);
    if (!file.startsWith(path.resolve(site)) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                              'Cache-Control': 'no-store' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function downloadSizes(site) {
  const sizes = {};
  for (const name of fs.readdirSync(site)) {
    if (!/^emoji_puzzle\.(html|js|wasm|data)$/.test(name)) continue;
    const bytes = fs.readFileSync(path.join(site, name));
    sizes[name] = { raw: bytes.length, gzip: zlib.gzipSync(bytes, { level: 9 }).length };
  }
  return sizes;
}

// --- the DevTools protocol over --remote-debugging-pipe (NUL-separated JSON messages) ---

class DevTools {
  constructor(toBrowser, fromBrowser) {
    this.toBrowser = toBrowser;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    let buffer = '';
    fromBrowser.on('data', (chunk) => {
      buffer += chunk.toString('utf8');
      let end;
      while ((end = buffer.indexOf('\0')) >= 0) {
        const message = JSON.parse(buffer.slice(0, end));
        buffer = buffer.slice(end + 1);
        if (message.id && this.pending.has(message.id)) {
          const { resolve, reject, method } = this.pending.get(message.id);
          this.pending.delete(message.id);
          if (message.error) reject(new Error(`${method}: ${message.error.message}`));
          else resolve(message.result);
        } else if (message.method) {
          for (const listener of this.listeners) listener(message);
        }
      }
    });
  }
  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject, method });
      this.toBrowser.write(JSON.stringify(message) + '\0');
    });
  }
  on(listener) { this.listeners.push(listener); }
  off(listener) { this.listeners = this.listeners.filter((l) => l !== listener); }
}

function launchChromium(executable, userDataDir) {
  const flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                 '--disable-component-update', '--disable-sync', `--user-data-dir=${userDataDir}`,
                 '--remote-debugging-pipe', '--mute-audio'];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  const child = spawn(executable, [...flags, 'about:blank'], { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
  let stderr = '';
  child.stderr.on('data', (chunk) => { stderr = (stderr + chunk).slice(-4000); });
  child.on('error', (error) => { throw new Error(`cannot start ${executable}: ${error.message}`); });
  return { child, devtools: new DevTools(child.stdio[3], child.stdio[4]), stderr: () => stderr };
}

// Asks Chromium to close, and kills it if it has not gone within a few seconds.
async function closeChromium(browser) {
  const { child } = browser;
  if (child.exitCode !== null || child.signalCode !== null) return;
  const exited = new Promise((done) => child.once('exit', done));
  browser.devtools.send('Browser.close').catch(() => {});
  const timer = setTimeout(() => child.kill('SIGKILL'), 5000);
  await exited;
  clearTimeout(timer);
}

// --- the page ---

class Page {
  constructor(devtools, sessionId) {
    this.devtools = devtools;
    this.sessionId = sessionId;
    this.console = [];
    devtools.on((message) => {
      if (message.sessionId !== sessionId) return;
      if (message.method === 'Runtime.consoleAPICalled') {
        const text = message.params.args.map((a) => a.value ?? a.description ?? '').join(' ');
        this.console.push(text);
        if (process.env.WEB_TEST_VERBOSE) console.log(`  [page] ${text}`);
      } else if (message.method === 'Runtime.exceptionThrown') {
        this.console.push(`uncaught: ${message.params.exceptionDetails.exception?.description ?? message.params.exceptionDetails.text}`);
      }
    });
  }
  send(method, params) { return this.devtools.send(method, params, this.sessionId); }
  // Resolves at the page's next event of that name (register before causing it).
  next(method) {
    return new Promise((resolve) => {
      const listener = (message) => {
        if (message.sessionId !== this.sessionId || message.method !== method) return;
        this.devtools.off(listener);
        resolve(message.params);
      };
      this.devtools.on(listener);
    });
  }
  async evaluate(expression) {
    const result = await this.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
    if (result.exceptionDetails) throw new Error(`${expression}: ${result.exceptionDetails.exception?.description ?? result.exceptionDetails.text}`);
    return result.result.value;
  }
  // The game's own view of the board (Module.boardProbe, see app/web/BoardProbe.cpp), in CSS pixels.
  async board() {
    const text = await this.evaluate("typeof Module !== 'undefined' && Module.boardProbe ? Module.boardProbe() : ''");
    return text ? JSON.parse(text) : null;
  }
  frames(count) {
    return this.evaluate(`new Promise((done) => { let n = ${count}; const tick = () => (--n > 0 ? requestAnimationFrame(tick) : done(true)); requestAnimationFrame(tick); })`);
  }
  async until(what, test, seconds) {
    const deadline = Date.now() + seconds * 1000;
    let last = null;
    while (Date.now() < deadline) {
      last = await this.board();
      if (last && test(last)) return last;
      await this.frames(2);
    }
    throw new Error(`${what} did not happen within ${seconds} s; the board last read: ${JSON.stringify(last)}\n` +
                    `page console (last lines):\n  ${this.console.slice(-20).join('\n  ')}`);
  }
  touch(type, point) {
    const touchPoints = type === 'touchEnd' ? [] : [{ x: point.x, y: point.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
    return this.send('Input.dispatchTouchEvent', { type, touchPoints });
  }
  async screenshot(file) {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    fs.writeFileSync(file, Buffer.from(data, 'base64'));
    return file;
  }
  async storedPreferences() {
    const text = await this.evaluate("Module.FS.readFile(Module.preferenceFolder + '/prefs.json', { encoding: 'utf8' })");
    return JSON.parse(text).entries;
  }
}

// A piece for every slot from what each slot accepts (augmenting paths, so a piece that fits two
// slots goes where it is needed).
function solutionPlan(board) {
  const owner = new Array(board.pieces.length).fill(-1);
  const assign = (s, seen) => {
    for (let p = 0; p < board.pieces.length; ++p) {
      if (seen[p] || !board.slots[s].accepts.includes(board.pieces[p].emoji)) continue;
      seen[p] = true;
      if (owner[p] < 0 || assign(owner[p], seen)) { owner[p] = s; return true; }
    }
    return false;
  };
  board.slots.forEach((slot, s) => {
    if (!assign(s, new Array(board.pieces.length).fill(false))) throw new Error(`no piece for slot ${slot.name}`);
  });
  return board.slots.map((slot, s) => ({ slot: s, piece: owner.indexOf(s) }));
}

// The same drag with the mouse, as on a desktop browser.
async function dragWithMouse(page, from, to) {
  const mouse = (type, point, buttons) => page.send('Input.dispatchMouseEvent',
    { type, x: point.x, y: point.y, button: 'left', buttons, clickCount: type === 'mouseMoved' ? 0 : 1 });
  await mouse('mouseMoved', from, 0);
  await mouse('mousePressed', from, 1);
  await page.frames(3);
  const steps = 12;
  for (let i = 1; i <= steps; ++i) {
    await mouse('mouseMoved', { x: from.x + (to.x - from.x) * i / steps, y: from.y + (to.y - from.y) * i / steps }, 1);
    await page.frames(2);
  }
  await page.frames(20);
  await mouse('mouseReleased', to, 0);
}

async function dragWithTouch(page, from, to) {
  await page.touch('touchStart', from);
  await page.frames(3);
  const steps = 12;
  for (let i = 1; i <= steps; ++i) {
    await page.touch('touchMove', { x: from.x + (to.x - from.x) * i / steps, y: from.y + (to.y - from.y) * i / steps });
    await page.frames(2);
  }
  await page.frames(20);  // the piece trails the finger; let it arrive before letting go
  await page.touch('touchEnd', to);
}

// Drags a piece into every slot, each landing before the next drag.
async function playBoard(page, board, drag) {
  const step = board.step;
  for (const move of solutionPlan(board)) {
    const now = await page.board();
    const piece = now.pieces[move.piece];
    const slot = now.slots[move.slot];
    await drag(page, piece, slot);
    await page.until(`${piece.emoji} landing in slot ${slot.name}`, (b) => b.slots[move.slot]?.holds === piece.emoji ||
                     b.step !== step, 20);
  }
}

// --- the run ---

async function main() {
  const options = parseArgs(process.argv.slice(2));
  const site = path.resolve(options.site);
  fs.mkdirSync(options.out, { recursive: true });
  const results = [];
  const check = (name, ok, detail = '') => {
    results.push(ok);
    console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
  };

  const sizes = downloadSizes(site);
  const total = Object.values(sizes).reduce((sum, s) => sum + s.gzip, 0);
  for (const [name, s] of Object.entries(sizes)) {
    console.log(`  ${name}: ${(s.raw / 1048576).toFixed(2)} MB, ${(s.gzip / 1048576).toFixed(2)} MB gzipped`);
  }
  check('the download is at most 5 MB gzipped', total <= DOWNLOAD_LIMIT && sizes['emoji_puzzle.wasm'] !== undefined,
        `${(total / 1048576).toFixed(2)} MB`);

  const server = await serve(site);
  const url = `http://127.0.0.1:${server.address().port}/${PAGE}`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'emoji-puzzle-chromium-'));
  const browser = launchChromium(options.chromium, profile);
  try {
    const { targetId } = await browser.devtools.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await browser.devtools.send('Target.attachToTarget', { targetId, flatten: true });
    const page = new Page(browser.devtools, sessionId);
    await page.send('Runtime.enable');
    await page.send('Page.enable');
    await page.send('Emulation.setDeviceMetricsOverride', PHONE);
    await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });

    await page.send('Page.navigate', { url });
    let board = await page.until('the first board of level 1', (b) => b.ready && b.level === 1 && b.step === 1, 180);
    const firstBoardMs = await page.evaluate('performance.now()');
    console.log(`  time to the first board: ${(firstBoardMs / 1000).toFixed(2)} s`);
    const canvas = await page.evaluate("(() => { const c = document.getElementById('canvas'); return [c.width, c.height, c.clientWidth, c.clientHeight]; })()");
    check('the canvas fills the phone screen at its pixel ratio', canvas[0] === PHONE.width * 3 && canvas[1] === PHONE.height * 3 &&
          canvas[2] === PHONE.width && canvas[3] === PHONE.height, canvas.join(' '));
    console.log(`  screenshot: ${await page.screenshot(path.join(options.out, 'web-first-board.png'))}`);
    const coinsAtStart = board.coins;

    check('the sound waits for the first touch', !(await page.evaluate(AUDIO_RUNNING)));
    await playBoard(page, board, dragWithTouch);
    // Browsers keep sound off until a touch; the game's first one has started it.
    check('the first touch starts the sound', await page.evaluate(AUDIO_RUNNING), 'audio contexts running');
    board = await page.until('the solved first board', (b) => b.solved || b.step !== 1, 20);
    console.log(`  screenshot: ${await page.screenshot(path.join(options.out, 'web-win.png'))}`);
    board = await page.until('the second step', (b) => b.ready && b.level === 1 && b.step === 2, 30);
    check('winning the first board leads to the second step of level 1', board.step === 2);
    let stored = await page.storedPreferences();
    check('the next step is stored', stored.SUB_LEVEL_INDEX?.int === 1 && (stored.LEVEL_INDEX?.int ?? 0) === 0,
          JSON.stringify({ LEVEL_INDEX: stored.LEVEL_INDEX, SUB_LEVEL_INDEX: stored.SUB_LEVEL_INDEX }));

    // The last board of level 1, with the mouse: a won level is what the next start resumes
    // from, and its reward changes the coins, so the reload has both to bring back.
    await playBoard(page, board, dragWithMouse);
    board = await page.until('the reward for level 1', (b) => b.coins > coinsAtStart, 30);
    await page.frames(60);
    console.log(`  screenshot: ${await page.screenshot(path.join(options.out, 'web-level-won.png'))}`);
    stored = await page.storedPreferences();
    check('the won level is stored', stored.LEVEL_INDEX?.int === 1 && (stored.SUB_LEVEL_INDEX?.int ?? 0) === 0,
          JSON.stringify({ LEVEL_INDEX: stored.LEVEL_INDEX, SUB_LEVEL_INDEX: stored.SUB_LEVEL_INDEX }));
    const coinsBeforeReload = board.coins;
    // What a player does: the storage has been written since the save; then the page goes.
    await page.evaluate("new Promise((done) => { const wait = () => (Module.preferencesWriting() ? setTimeout(wait, 20) : done(true)); wait(); })");

    // The old page answers until the new one has loaded, so the checks wait for its load.
    const loaded = page.next('Page.loadEventFired');
    await page.send('Page.reload', { ignoreCache: true });
    await loaded;
    board = await page.until('the board after the reload', (b) => b.ready, 180);
    check('after a reload the game goes on at level 2', board.level === 2 && board.step === 1,
          `level ${board.level} step ${board.step}`);
    check('after a reload the coins are still there', board.coins === coinsBeforeReload,
          `${board.coins} (before the reload: ${coinsBeforeReload}, at the first board: ${coinsAtStart})`);
    console.log(`  screenshot: ${await page.screenshot(path.join(options.out, 'web-after-reload.png'))}`);

    // The phone turns to landscape and back: the canvas and the game's screen follow at the
    // pixel ratio, and the board is playable again.
    for (const turned of [{ ...PHONE, width: PHONE.height, height: PHONE.width }, PHONE]) {
      await page.send('Emulation.setDeviceMetricsOverride', turned);
      const size = [turned.width * 3, turned.height * 3];
      board = await page.until(`the screen at ${turned.width}x${turned.height}`,
                               (b) => b.ready && b.screen[0] === size[0] && b.screen[1] === size[1], 20);
      const now = await page.evaluate("(() => { const c = document.getElementById('canvas'); return [c.width, c.height]; })()");
      check(`the canvas follows the phone turned to ${turned.width}x${turned.height}`,
            now[0] === size[0] && now[1] === size[1], `canvas ${now.join('x')}, screen ${board.screen.join('x')}`);
    }
    const errors = page.console.filter((line) => /error|uncaught|abort/i.test(line));
    check('the page logged no errors', errors.length === 0, errors.join(' | '));
  } catch (error) {
    check('the browser run', false, error.stack || String(error));
    console.log(`chromium's last words:\n${browser.stderr()}`);
  } finally {
    await closeChromium(browser);
    server.close();
    // Its helper processes can still be writing the profile for a moment after it has gone.
    fs.rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
  }
  const failed = results.filter((ok) => !ok).length;
  console.log(`${results.length - failed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
}

main().catch((error) => {
  console.error(error.stack || String(error));
  console.log('0 passed, 1 failed');
  process.exit(1);
});
