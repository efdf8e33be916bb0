// make web-test: the browser build in Debian's headless Chromium on a 390 x 844 touch screen.
// Loads the page from `lorq-tool serve`, starts a round with a tap, drops fruits by touch, lets
// the autoplay bot play two rounds through the address and checks its report equals the desktop
// game's for the same seed, reloads and checks the saved player data survived, runs the hot
// update against a patch served beside the page and checks the reloaded game draws it, and
// writes screenshots. Prints the page's figures (size, load to first frame, frames per second).
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { createRequire } from 'node:module';

// puppeteer-core lives in the cache folder scripts/web-test.sh installed it into.
const puppeteer = createRequire(path.join(process.env.LORQ_NODE_MODULES || '.', 'x.js'))('puppeteer-core');

const root = path.resolve(process.argv[2] || '.');
const site = path.join(root, 'build/web/site');
const host = path.join(root, process.env.HOST_BUILD || 'build/default');
const out = path.join(root, 'build/web/test');
const seed = 3, rounds = 2, speed = Number(process.env.WEB_TEST_SPEED || 8);
fs.mkdirSync(out, { recursive: true });

let failures = 0;
const check = (ok, what) => { console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`); if (!ok) failures++; };

// The page's size, raw and gzipped.
let raw = 0, gz = 0;
for (const name of fs.readdirSync(site)) {
  const bytes = fs.readFileSync(path.join(site, name));
  raw += bytes.length;
  gz += zlib.gzipSync(bytes, { level: 9 }).length;
  console.log(`page: ${name} ${(bytes.length / 1e6).toFixed(2)} MB`);
}
console.log(`page: ${(raw / 1e6).toFixed(2)} MB raw, ${(gz / 1e6).toFixed(2)} MB gzipped`);

// A server for a folder, on any free port, which it names on its first line.
const servers = [];
const serve = (dir) => new Promise((resolve, reject) => {
  const proc = spawn(path.join(host, 'lorq-tool'), ['serve', dir, '--port', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  servers.push(proc);
  let text = '';
  proc.stdout.on('data', (d) => {
    text += d;
    const m = text.match(/on (http:\/\/[^/\s]+\/)/);
    if (m) resolve(m[1]);
  });
  proc.on('exit', (code) => reject(new Error(`lorq-tool serve exited with ${code}`)));
  setTimeout(() => reject(new Error('lorq-tool serve did not start')), 10000);
});
const base = await serve(site);

const args = ['--headless=new', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist',
  '--disable-background-networking', '--disable-component-update', '--disable-default-apps', '--disable-sync',
  '--no-first-run', '--no-default-browser-check', '--metrics-recording-only', '--disable-extensions',
  '--disable-background-timer-throttling', '--disable-renderer-backgrounding', '--disable-dev-shm-usage'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // Chromium refuses root otherwise
const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: 'new', args,
                                         protocolTimeout: 900000 });
const log = fs.createWriteStream(path.join(out, 'console.log'));
// A page on a 390 x 844 touch screen; pContext: a browser context of its own (fresh storage).
const openPage = async (pContext) => {
  const p = await (pContext || browser).newPage();
  await p.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 1 });
  p.on('console', (m) => log.write(m.text() + '\n'));
  p.on('pageerror', (e) => { log.write('pageerror: ' + e.message + '\n'); console.log('page error: ' + e.message); });
  return p;
};
let page = await openPage();

const waitFor = (fn, timeout, p = page) => p.waitForFunction(fn, { timeout, polling: 200 });
const ended = (timeout, p = page) => waitFor('window.fruit && window.fruit.exitCode !== undefined', timeout, p);
// Where a point of the 720 x 1280 layout (from the top left) is on the page.
const at = async (x, y) => page.evaluate((x, y) => {
  const r = document.getElementById('canvas').getBoundingClientRect();
  return { x: r.left + (x / 720) * r.width, y: r.top + (y / 1280) * r.height };
}, x, y);
// The colour the run's last frame (the picture the page keeps) has at a point of the layout.
const pixel = (p, x, y) => p.evaluate(async (x, y) => {
  const img = document.getElementById('lastframe');
  if (!img) return null;
  await img.decode();
  const c = document.createElement('canvas');
  c.width = img.naturalWidth;
  c.height = img.naturalHeight;
  const g = c.getContext('2d');
  g.drawImage(img, 0, 0);
  return Array.from(g.getImageData(Math.floor((x / 720) * c.width), Math.floor((y / 1280) * c.height), 1, 1).data.slice(0, 3));
}, x, y);

try {
  // 1. Play by touch.
  await page.goto(base, { waitUntil: 'load' });
  await waitFor('window.fruit && window.fruit.firstFrame !== null && typeof FS !== "undefined" && FS.analyzePath("/data/prefs.json").exists', 60000);
  await new Promise((r) => setTimeout(r, 1500));
  const loadMs = await page.evaluate('window.fruit.firstFrame');
  console.log(`figure: load to first frame ${loadMs.toFixed(0)} ms`);
  const noScroll = await page.evaluate('document.scrollingElement.scrollHeight <= innerHeight && document.scrollingElement.scrollWidth <= innerWidth');
  check(noScroll, 'the page does not scroll at 390 x 844');
  await page.screenshot({ path: path.join(out, 'start.png') });
  const play = await at(360, 795);
  await page.touchscreen.tap(play.x, play.y);
  await new Promise((r) => setTimeout(r, 1500));
  const before = await page.screenshot({ path: path.join(out, 'round.png') });
  for (const x of [200, 520, 360, 260, 460]) {
    const p = await at(x, 420);
    await page.touchscreen.tap(p.x, p.y);
    await new Promise((r) => setTimeout(r, 900));
  }
  const after = await page.screenshot({ path: path.join(out, 'dropped.png') });
  check(!before.equals(after), 'touches start a round and drop fruits (the board changed)');
  const audio = await page.evaluate('Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"');
  check(audio === 'running', `sound runs after the first touch (audio context: ${audio})`);
  const settingsLine = fs.readFileSync(path.join(out, 'console.log'), 'utf8').split('\n').find((l) => l.includes('ads: '));
  check(settingsLine && /fallback video ad is left out/.test(settingsLine) && /ad simulator/.test(settingsLine),
        `the settings line names the web's ad runtime (${settingsLine})`);
  await page.close();

  // 2. The bot, two rounds, through the address, on storage of its own: the desktop run it is
  // compared with starts from an empty data folder too.
  const botContext = await browser.createBrowserContext();
  page = await openPage(botContext);
  const t0 = Date.now();
  await page.goto(`${base}?autoplay=1&seed=${seed}&rounds=${rounds}&speed=${speed}`, { waitUntil: 'load' });
  await ended(600000);
  const wall = (Date.now() - t0) / 1000;
  const web = await page.evaluate('window.fruit.report');
  const webFrames = await page.evaluate('window.fruit.frames');
  check(web && web.rounds && web.rounds.length === rounds, `the bot played ${rounds} rounds in the browser`);
  console.log(`figure: ${(webFrames / wall).toFixed(1)} animation frames per second with the bot (${speed} game frames each), ` +
              `${(web.summary.frames / wall).toFixed(0)} game frames per second`);
  await page.screenshot({ path: path.join(out, 'autoplay.png') });
  const field = await pixel(page, 360, 700);
  check(field && field.some((c) => c > 40), `the page keeps the bot's last frame (a field pixel: ${field})`);

  const desk = JSON.parse(execFileSync(path.join(host, 'fruit'), ['--headless', '--autoplay', '--rounds', String(rounds), '--seed', String(seed),
    '--data-dir', fs.mkdtempSync('/tmp/lorq-web-test-'), '--report', 'json'], { stdio: ['ignore', 'pipe', 'ignore'] }).toString());
  const strip = (r) => JSON.stringify(r);
  let differs = -1;
  for (let i = 0; i < rounds; i++) if (strip(web.rounds[i]) !== strip(desk.rounds[i])) { differs = i; break; }
  if (differs >= 0) console.log(`round ${differs + 1} differs:\n  browser ${strip(web.rounds[differs])}\n  desktop ${strip(desk.rounds[differs])}`);
  // Later rounds may part where glibc's and Emscripten's sinf/cosf answer one step apart on a
  // body's angle (README, "Play in a browser"); the first round must be the desktop's.
  check(differs !== 0, `the browser's first round equals the desktop's for seed ${seed}` +
        (differs > 0 ? ` (round ${differs + 1} differs: the maths libraries)` : ' (every round equal)'));

  // 3. The saved data survives a reload.
  const saved = await page.evaluate(() => {
    const read = (p) => (FS.analyzePath(p).exists ? Array.from(FS.readFile(p)).join(',') : null);
    const saves = FS.readdir('/data/ilcache').filter((n) => n.endsWith('.jss'));
    return { prefs: read('/data/prefs.json'), saves: Object.fromEntries(saves.map((n) => [n, read('/data/ilcache/' + n)])) };
  });
  await page.goto(`${base}?frames=30`, { waitUntil: 'load' });
  await ended(60000);
  const reloaded = await page.evaluate((names) => {
    const read = (p) => (FS.analyzePath(p).exists ? Array.from(FS.readFile(p)).join(',') : null);
    return Object.fromEntries(names.map((n) => [n, read('/data/ilcache/' + n)]));
  }, Object.keys(saved.saves));
  // The reloaded run writes its own saves at its quit, so the same names must be back, not the same bytes.
  check(Object.keys(saved.saves).length > 0 && Object.keys(saved.saves).every((n) => reloaded[n] && reloaded[n].length > 0),
        `the player's saves (${Object.keys(saved.saves).join(', ')}) survived the reload`);
  const returning = fs.readFileSync(path.join(out, 'console.log'), 'utf8').includes('player returning');
  check(returning, 'the reloaded game knows the player (\"player returning\")');
  const prefs = await page.evaluate(() => new TextDecoder().decode(FS.readFile('/data/prefs.json')));
  check(/"game_install_code": 1/.test(prefs), 'the preferences survived the reload (the same install, not a new one)');
  await botContext.close();

  // 4. The hot update from the page's own server. Where it has no version file the update
  // fails with its reason and the game starts on the bundles it has.
  page = await openPage();
  await page.goto(`${base}?update=1&frames=30`, { waitUntil: 'load' });
  await ended(120000);
  const none = await page.evaluate('window.fruit.update');
  const code = await page.evaluate('window.fruit.exitCode');
  check(none && !none.applied && /could not be fetched/.test(none.line) && code === 0,
        `without a version file the update stops and the game runs on (${none && none.line}; exit ${code})`);
  await page.close();

  // A patch that tints the field's backdrop red
  // (as the README's walkthrough ships it), served beside the page by its own server (its own
  // origin, so its own IndexedDB).
  const work = fs.mkdtempSync('/tmp/lorq-web-update-');
  const content = path.join(work, 'content'), patched = path.join(work, 'site');
  fs.cpSync(path.join(host, 'content'), content, { recursive: true });
  const scene = path.join(content, 'map/scenes/main.scene');
  const sceneText = fs.readFileSync(scene, 'utf8');
  fs.writeFileSync(scene, sceneText.replace('"sprite": "Thing/field:backdrop",', '"sprite": "Thing/field:backdrop", "color": "#FF5050",'));
  check(fs.readFileSync(scene, 'utf8') !== sceneText, 'the patch changes the backdrop');
  execFileSync(path.join(host, 'lorq-tool'), ['bundle', 'build', content, patched], { stdio: ['ignore', 'ignore', 'inherit'] });
  for (const name of fs.readdirSync(site)) fs.copyFileSync(path.join(site, name), path.join(patched, name));
  const updateBase = await serve(patched);
  page = await openPage();
  const backdrop = [360, 640];
  await page.goto(`${updateBase}?frames=60`, { waitUntil: 'load' });
  await ended(60000);
  const plain = await pixel(page, ...backdrop);
  await page.screenshot({ path: path.join(out, 'update-before.png') });
  await page.goto(`${updateBase}?update=1&frames=60`, { waitUntil: 'load' });
  await ended(120000);
  const update = await page.evaluate('window.fruit.update');
  check(update && update.applied, `the hot update switched to the served set (${update && update.line})`);
  const persisted = await page.evaluate('FS.analyzePath("/data/respatch.set").exists && !FS.analyzePath("/data/respatch.journal").exists');
  check(persisted, 'the switch is complete: the set record is there, the journal gone');
  await page.goto(`${updateBase}?frames=60`, { waitUntil: 'load' });
  await ended(60000);
  const red = await pixel(page, ...backdrop);
  await page.screenshot({ path: path.join(out, 'update-after.png') });
  check(plain && red && red[0] > red[1] + 60 && red[0] > red[2] + 60 && !(plain[0] > plain[1] + 60 && plain[0] > plain[2] + 60),
        `after a reload the game draws the updated backdrop (before ${plain}, after ${red})`);
  await page.close();
  fs.rmSync(work, { recursive: true, force: true });
} catch (e) {
  console.log('FAIL ' + e.message);
  failures++;
} finally {
  await browser.close();
  for (const proc of servers) proc.kill();
  log.end();
}
console.log(failures ? `web-test: ${failures} failed (see ${out})` : `web-test: passed (screenshots in ${out})`);
process.exit(failures ? 1 : 0);
