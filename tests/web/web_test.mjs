// The browser page in headless Chromium, driven by playwright-core: its canvas must equal, pixel
// for pixel, the replay tool's shots after the same keys, its text mirror the replay tool's text
// dumps; the folder, the controls, set links and the offline start are tried as a user would.
// Run by tests/web/run.sh, which names the site, the replay tool and the data folder.
import { describe, test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const { PLOTWELL_SITE: site, PLOTWELL_REPLAY: replayTool, PLOTWELL_DATA: dataDir,
  PLAYWRIGHT_MODULES: modules, CHROMIUM: chromiumPath = '/usr/bin/chromium' } = process.env;
const { chromium } = createRequire(join(modules, 'x.js'))('playwright-core');

const SetBytes = 3119;
const Keys = {
  enter: 'Enter', esc: 'Escape', bs: 'Backspace', up: 'ArrowUp', down: 'ArrowDown',
  left: 'ArrowLeft', right: 'ArrowRight', home: 'Home', end: 'End', pgup: 'PageUp',
  pgdn: 'PageDown', ins: 'Insert', del: 'Delete',
};
for (let i = 1; i <= 10; ++i) Keys[`f${i}`] = `F${i}`;

// The keys of a replay script (only keys and literal characters), as playwright's key names.
function keyNames(script) {
  const names = [];
  for (const token of script.match(/\{[a-z0-9]+\}|[^{]/g) || []) {
    const key = token.length > 1 ? Keys[token.slice(1, -1)] : token;
    assert.ok(key, `unknown key ${token}`);
    names.push(key);
  }
  return names;
}

// A folder holding the data files, where the replay tool runs; kept for runs that follow.
function replayFolder() {
  const dir = mkdtempSync(join(tmpdir(), 'plotwell-web-'));
  for (const name of readdirSync(dataDir)) cpSync(join(dataDir, name), join(dir, name));
  return dir;
}

// Runs the replay tool with `keys`, then a shot and a text dump; returns both.
function replay(dir, keys) {
  const result = spawnSync(replayTool, ['--dir', dir, '--keys', `${keys}{shot shot.png}{text text.txt}`],
    { cwd: dir });
  assert.equal(result.status, 125, `replay of ${keys}: ${result.stderr}`);
  return { png: readFileSync(join(dir, 'shot.png')), text: readFileSync(join(dir, 'text.txt')) };
}

let server;
let url;
let browser;
const folders = [];

before(async () => {
  server = spawn(process.execPath, [new URL('../../web/serve.mjs', import.meta.url).pathname, site, '0']);
  url = await new Promise((resolve) => server.stdout.once('data', (d) => resolve(/http:\S+/.exec(String(d))[0])));
  browser = await chromium.launch({ executablePath: chromiumPath,
    args: ['--no-sandbox', '--force-color-profile=srgb'] });
});

after(async () => {
  await browser?.close();
  server?.kill();
  for (const dir of folders) rmSync(dir, { recursive: true, force: true });
});

// A page in a context of its own (an empty IndexedDB), with page errors failing the test.
async function openPage(context, address = url) {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.errors = errors;
  await page.goto(address);
  await idle(page);
  return page;
}

const idle = (page) => page.evaluate(() => window.plotwell.idle());

// Types the keys one at a time, each when the program waits for a key, as the replay tool does.
async function type(page, script) {
  for (const key of keyNames(script)) {
    await idle(page);
    await page.keyboard.press(key);
  }
  await idle(page);
}

// How many canvas pixels differ from the PNG (decoded by the browser).
function pixelsDiffering(page, png) {
  return page.evaluate(async (base64) => {
    const image = new Image();
    image.src = `data:image/png;base64,${base64}`;
    await image.decode();
    const scratch = document.createElement('canvas');
    scratch.width = image.width;
    scratch.height = image.height;
    const c = scratch.getContext('2d');
    c.drawImage(image, 0, 0);
    const want = c.getImageData(0, 0, 640, 350).data;
    const have = document.getElementById('screen').getContext('2d').getImageData(0, 0, 640, 350).data;
    if (image.width !== 640 || image.height !== 350) return -1;
    let differing = 0;
    for (let i = 0; i < have.length; i += 4) {
      if (have[i] !== want[i] || have[i + 1] !== want[i + 1] || have[i + 2] !== want[i + 2]) ++differing;
    }
    return differing;
  }, png.toString('base64'));
}

async function assertScreen(page, expected, what) {
  assert.equal(await pixelsDiffering(page, expected.png), 0, `${what}: pixels differ`);
  const mirrored = await page.locator('#mirror').textContent();
  const dumped = await page.evaluate((bytes) => window.plotwell.pcText(bytes), [...expected.text]);
  assert.equal(mirrored, dumped, `${what}: mirrored text`);
}

const message = (page) => page.locator('#message').textContent();
const folderFile = (page, name) => page.evaluate((n) => {
  try { return [...FS.readFile(`/plotwell/${n}`)]; } catch { return null; }
}, name);
const setNames = (page) => page.evaluate(() => FS.readdir('/plotwell').filter((n) => /\.tpw$/i.test(n)).sort());

// Each test has a browser context (a folder) of its own, so they run side by side.
describe('the page', { concurrency: true }, () => {
  test('the canvas and the mirror equal the replay tool after the same keys', async () => {
    const context = await browser.newContext();
    const page = await openPage(context);
    const steps = [
      ['the main menu', ''],
      ['help text A', 'A'],
      ["N's plot", '{enter}N'],
      ['F edited', '{enter}F{down}{right}3{enter}{right}{right}7{enter}'],
    ];
    let keys = '';
    for (const [what, more] of steps) {
      keys += more;
      await type(page, more);
      const dir = replayFolder();
      folders.push(dir);
      await assertScreen(page, replay(dir, keys), what);
    }
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  test('a long plot, and the math patterns that give the browser turns, end as natively', async () => {
    const context = await browser.newContext();
    const page = await openPage(context);
    const longPlot = 'K{down}{down}{down}{down}999{enter}{down}{down}{down}{enter}N';
    await type(page, longPlot);
    const dir = replayFolder();
    folders.push(dir);
    await assertScreen(page, replay(dir, longPlot), 'the long plot');
    // The figures go on until a key is waiting; that key starts a line, two Enters end it.
    // The patterns never wait for a key, so the page is not idle until the key is pressed.
    await type(page, '{enter}');
    const turns = () => page.evaluate(() => window.plotwell.times.turns);
    const before = await turns();
    await page.keyboard.press('P');
    await page.waitForTimeout(1000);
    await page.keyboard.press('x');
    assert.ok(await turns() > before, 'no turn during the patterns');
    await type(page, '{enter}{enter}');
    await assertScreen(page, replay(dir, 'P{busy}x{enter}{enter}'), 'the menu after the patterns');
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  test('a save is kept over a reload; the plot-parameter editor then shows it', async () => {
    const context = await browser.newContext();
    const page = await openPage(context);
    const edit = 'K{down}{down}{down}{down}50{enter}{down}{down}{down}{enter}J';
    await type(page, edit);
    await page.reload();
    await idle(page);
    await type(page, 'K');
    const dir = replayFolder();
    folders.push(dir);
    replay(dir, edit);
    await assertScreen(page, replay(dir, 'K'), 'the plot parameters after a reload');
    assert.deepEqual(await folderFile(page, 'DEFAULT.TPW'), [...readFileSync(join(dir, 'DEFAULT.TPW'))]);
    await context.close();
  });

  test("the file manager's new and renamed files are kept over a reload", async () => {
    const context = await browser.newContext();
    let page = await openPage(context);
    const keys = 'I1NEWSET{enter}{right}{right}3RENAMED{enter}5';
    await type(page, keys);
    const dir = replayFolder();
    folders.push(dir);
    replay(dir, keys);
    const natively = readdirSync(dir).filter((n) => n.endsWith('.TPW')).sort();
    await page.close();
    page = await openPage(context);
    assert.deepEqual(await setNames(page), natively);
    for (const name of natively) {
      assert.deepEqual(await folderFile(page, name), [...readFileSync(join(dir, name))], name);
    }
    await type(page, 'I');
    await assertScreen(page, replay(dir, 'I'), 'the file manager after a reload');
    await context.close();
  });

  test('a second visit starts with the network cut', async () => {
    const context = await browser.newContext();
    const page = await openPage(context);
    await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller) {
        await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve));
      }
      return registration.active.state;
    });
    await context.setOffline(true);
    await page.reload();
    await idle(page);
    const dir = replayFolder();
    folders.push(dir);
    await assertScreen(page, replay(dir, ''), 'the main menu offline');
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  test('load stores whole sets with set names and refuses anything else; download gives the bytes', async () => {
    const dir = replayFolder();
    folders.push(dir);
    const edited = 'K{down}{down}{down}{down}77{enter}{down}{down}{down}{enter}';
    replay(dir, edited);
    const set = readFileSync(join(dir, 'DEFAULT.TPW'));
    const context = await browser.newContext({ acceptDownloads: true });
    const page = await openPage(context);
    const before = await setNames(page);
    const defaultBytes = await folderFile(page, 'DEFAULT.TPW');
    const refused = [
      [{ name: 'SHORT.TPW', mimeType: 'application/octet-stream', buffer: set.subarray(0, 100) }, /SHORT\.TPW was not loaded: it is not a set/],
      [{ name: 'BADSET.TPW', mimeType: 'application/octet-stream', buffer: Buffer.alloc(SetBytes, 0xff) }, /BADSET\.TPW was not loaded: it is not a set/],
      [{ name: 'TOOLONGNAME.TPW', mimeType: 'application/octet-stream', buffer: set }, /not a set name/],
      [{ name: '1ST.TPW', mimeType: 'application/octet-stream', buffer: set }, /not a set name/],
      [{ name: 'SET.TXT', mimeType: 'text/plain', buffer: set }, /not a set name/],
      [{ name: 'default.tpw', mimeType: 'application/octet-stream', buffer: set }, /already holds DEFAULT\.TPW/],
    ];
    for (const [file, expected] of refused) {
      await page.setInputFiles('#load', file);
      await page.waitForFunction(() => document.getElementById('message').textContent.includes('not loaded'));
      assert.match(await message(page), expected);
      assert.equal(await page.locator('#message.error').count(), 1);
      assert.deepEqual(await setNames(page), before, file.name);
      assert.deepEqual(await folderFile(page, 'DEFAULT.TPW'), defaultBytes);
      await page.evaluate(() => { document.getElementById('message').textContent = ''; });
    }

    // A full quota, as IndexedDB reports it when it refuses a write.
    await page.evaluate(() => {
      window.realPut = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = () => { throw new DOMException('Quota exceeded.', 'QuotaExceededError'); };
    });
    await page.setInputFiles('#load', { name: 'FULL.TPW', mimeType: 'application/octet-stream', buffer: set });
    await page.waitForFunction(() => document.getElementById('message').textContent.includes('not loaded'));
    assert.match(await message(page), /FULL\.TPW was not loaded: The browser's storage for this page is full/);
    assert.deepEqual(await setNames(page), before);
    await page.evaluate(() => { IDBObjectStore.prototype.put = window.realPut; });

    await page.setInputFiles('#load', { name: 'mine.tpw', mimeType: 'application/octet-stream', buffer: set });
    await page.waitForFunction(() => document.getElementById('message').textContent.includes('MINE.TPW is loaded'));
    assert.deepEqual(await folderFile(page, 'MINE.TPW'), [...set]);

    await page.selectOption('#files', 'MINE.TPW');
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download')]);
    assert.equal(download.suggestedFilename(), 'MINE.TPW');
    assert.deepEqual(readFileSync(await download.path()), set);

    // The loaded set is the current one after the restart the page offers.
    await Promise.all([page.waitForEvent('load'), page.click('#open-loaded')]);
    await idle(page);
    assert.equal(await folderFile(page, 'FULL.TPW'), null);
    await type(page, 'K');
    await assertScreen(page, replay(dir, 'K'), "the loaded set's plot parameters");
    await context.close();
  });

  test('the screen picture is a 1280 x 960 PNG in the palette colours', async () => {
    const context = await browser.newContext({ acceptDownloads: true });
    const page = await openPage(context);
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#picture')]);
    const png = readFileSync(await download.path());
    assert.equal(png.readUInt32BE(16), 1280);
    assert.equal(png.readUInt32BE(20), 960);
    // Every pixel is the canvas pixel under it: no colour but the palette's, nothing blurred.
    const differing = await page.evaluate(async (base64) => {
      const image = new Image();
      image.src = `data:image/png;base64,${base64}`;
      await image.decode();
      const scratch = document.createElement('canvas');
      scratch.width = 1280;
      scratch.height = 960;
      const c = scratch.getContext('2d');
      c.drawImage(image, 0, 0);
      const big = c.getImageData(0, 0, 1280, 960).data;
      const small = document.getElementById('screen').getContext('2d').getImageData(0, 0, 640, 350).data;
      let count = 0;
      for (let y = 0; y < 960; ++y) {
        const sy = Math.floor((y + 0.5) * 350 / 960);
        for (let x = 0; x < 1280; ++x) {
          const b = (y * 1280 + x) * 4;
          const s = (sy * 640 + Math.floor(x / 2)) * 4;
          if (big[b] !== small[s] || big[b + 1] !== small[s + 1] || big[b + 2] !== small[s + 2]) ++count;
        }
      }
      return count;
    }, png.toString('base64'));
    assert.equal(differing, 0);
    await context.close();
  });

  test('a set link opens as a new LINK file and becomes current; a broken one changes nothing', async () => {
    const dir = replayFolder();
    folders.push(dir);
    const edited = 'K{down}{down}{down}{down}33{enter}{down}{down}{down}{enter}';
    replay(dir, edited);
    const set = readFileSync(join(dir, 'DEFAULT.TPW'));
    const link = `${url}#set=${set.toString('base64url')}`;

    const context = await browser.newContext();
    let page = await openPage(context, link);
    assert.match(await message(page), /stored as LINK\.TPW and is the current set/);
    assert.deepEqual(await folderFile(page, 'LINK.TPW'), [...set]);
    assert.equal(new URL(page.url()).hash, '');
    assert.match(await page.locator('#mirror').textContent(), /Save \(File: LINK\.TPW\)/);
    await type(page, 'K');
    await assertScreen(page, replay(dir, 'K'), "the link's plot parameters");

    // The page makes the same link for the current set; opened again, it is LINK2.
    await page.reload();
    await idle(page);
    await page.selectOption('#files', 'LINK.TPW');
    await page.click('#make-link');
    assert.equal(await page.locator('#link').inputValue(), link);
    await page.close();
    page = await openPage(context, link);
    assert.match(await message(page), /stored as LINK2\.TPW/);
    assert.deepEqual(await folderFile(page, 'LINK2.TPW'), [...set]);
    await page.close();

    const broken = [link.slice(0, -10), `${link}AAAA`, `${url}#set=`,
      `${url}#set=${Buffer.alloc(SetBytes, 0xff).toString('base64url')}`, `${url}#set=%%%`];
    // Each in a browser of its own, side by side: one page at a time may run on a folder.
    await Promise.all(broken.map(async (address) => {
      const own = await browser.newContext();
      const p = await openPage(own, address);
      assert.match(await message(p), /does not hold a whole, valid set, so nothing was stored/, address);
      assert.deepEqual(await setNames(p), ['DEFAULT.TPW', 'STANDARD.TPW']);
      assert.match(await p.locator('#mirror').textContent(), /Save \(File: DEFAULT\.TPW\)/);
      await own.close();
    }));
    await context.close();
  });

  test('a failed start-up ends the program with its report and status', async () => {
    const context = await browser.newContext();
    const page = await openPage(context);
    await page.evaluate(() => new Promise((resolve) => {
      FS.writeFile('/plotwell/PWCAL.DAT', new Uint8Array(10));
      FS.syncfs(false, resolve);
    }));
    await page.reload();
    await page.locator('#ended').waitFor({ state: 'visible' });
    assert.match(await page.locator('#ended-text').textContent(), /ended with status 100/);
    assert.match(await page.locator('#mirror').textContent(), /I\/O error 100: .* on PWCAL\.DAT/);
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  test('Quit leaves a screen that says how to start again; a second tab waits for the first', async () => {
    const context = await browser.newContext();
    const page = await openPage(context);
    const second = await context.newPage();
    await second.goto(url);
    await second.waitForFunction(() => document.getElementById('message').textContent.includes('already open'));
    assert.equal(await second.evaluate(() => window.plotwell.times.programStart), null);
    await second.close();
    await page.keyboard.press('Q');
    await page.locator('#ended').waitFor({ state: 'visible' });
    assert.match(await page.locator('#ended').textContent(), /has ended[\s\S]*start it again/);
    // The focused button starts it again.
    await Promise.all([page.waitForEvent('load'), page.keyboard.press('Enter')]);
    await idle(page);
    assert.equal(await page.locator('#ended').isVisible(), false);
    await context.close();
  });
});

// Not a test of the page: keeps a screenshot of it for the README when asked to.
if (process.env.PLOTWELL_SCREENSHOT) {
  test('screenshot', async () => {
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
    const page = await openPage(context);
    await type(page, 'N');
    await page.screenshot({ path: process.env.PLOTWELL_SCREENSHOT });
    writeFileSync(`${process.env.PLOTWELL_SCREENSHOT}.txt`, await page.locator('#mirror').textContent());
    await context.close();
  });
}
