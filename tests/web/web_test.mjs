// The browser page in headless Chromium, driven by playwright-core: its canvas must equal, pixel
// for pixel, the replay tool's shots after the same keys, its text mirror the replay tool's text
// dumps, its pictures the replay tool's; the screen's words, the key pad and the layouts, the
// folder (also under an address that is not a secure context), the controls, set links, unsaved
// work, a second tab and the offline start are tried as a user would, and axe-core checks the
// page on four screens. Run by tests/web/run.sh, which names the site, the replay tool and the
// data folder.
import { describe, test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const { PLOTWELL_SITE: site, PLOTWELL_REPLAY: replayTool, PLOTWELL_DATA: dataDir,
  PLAYWRIGHT_MODULES: modules, CHROMIUM: chromiumPath = '/usr/bin/chromium' } = process.env;
const moduleRequire = createRequire(join(modules, 'x.js'));
const { chromium } = moduleRequire('playwright-core');
const axePath = moduleRequire.resolve('axe-core/axe.min.js');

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

// A set the replay tool saved after `keys` (DEFAULT.TPW), from a fresh folder.
function savedSet(keys) {
  const dir = replayFolder();
  folders.push(dir);
  replay(dir, keys);
  return readFileSync(join(dir, 'DEFAULT.TPW'));
}

let server;
let url;
let browser;
let insecure;
const folders = [];

before(async () => {
  server = spawn(process.execPath, [new URL('../../web/serve.mjs', import.meta.url).pathname, site, '0']);
  url = await new Promise((resolve) => server.stdout.once('data', (d) => resolve(/http:\S+/.exec(String(d))[0])));
  browser = await chromium.launch({ executablePath: chromiumPath,
    args: ['--no-sandbox', '--force-color-profile=srgb'] });
  // The same server under a name that is not a secure context.
  insecure = await chromium.launch({ executablePath: chromiumPath,
    args: ['--no-sandbox', '--host-resolver-rules=MAP plotwell.test 127.0.0.1'] });
});

after(async () => {
  await browser?.close();
  await insecure?.close();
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
const said = (page) => page.locator('#said').textContent();
const focusedId = (page) => page.evaluate(() => document.activeElement?.id);
const tpw = (name, buffer) => ({ name, mimeType: 'application/octet-stream', buffer });

// Loads a file and waits for the page's report on it.
async function load(page, file, { answer } = {}) {
  await page.evaluate(() => { document.getElementById('message').textContent = ''; });
  const done = page.setInputFiles('#load', file);
  if (answer) {
    await page.locator(`#ask button[data-choice="${answer}"]`).click();
  }
  await done;
  await page.waitForFunction(() => document.getElementById('message').textContent !== '');
  return message(page);
}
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

  test('keys typed ahead of the program are read in order from the queue, as one at a time', async () => {
    const context = await browser.newContext();
    const page = await openPage(context);
    const keys = 'F{down}{right}3{enter}{right}{right}7{enter}{esc}G{down}{right}{right}5{enter}';
    // Dispatched in one go: every key but the first is queued while the program is busy.
    await page.evaluate((names) => {
      const canvas = document.getElementById('screen');
      for (const key of names) canvas.dispatchEvent(new KeyboardEvent('keydown', { key }));
    }, keyNames(keys));
    await idle(page);
    const dir = replayFolder();
    folders.push(dir);
    await assertScreen(page, replay(dir, keys), 'the G editor after keys typed ahead');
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

  test('load takes the names the program makes and refuses damaged sets with the reason', async () => {
    const set = savedSet('K{down}{down}{down}{down}77{enter}{down}{down}{down}{enter}');
    const context = await browser.newContext({ acceptDownloads: true });
    const page = await openPage(context);
    const before = await setNames(page);
    const defaultBytes = await folderFile(page, 'DEFAULT.TPW');
    const zeroDenominator = Buffer.from(set);
    zeroDenominator[120] = 0;  // the exponent byte of F's first power denominator: 0
    const random = Buffer.alloc(SetBytes);
    for (let i = 0; i < SetBytes; ++i) random[i] = (i * 7919 + 13) % 251;
    random.writeInt16LE(1, 3045);
    random.writeInt16LE(2, 3047);
    random.writeInt16LE(1, 3049);
    random.writeInt16LE(1, 3051);
    random[3118] = 'R'.charCodeAt(0);
    const refused = [
      [tpw('SHORT.TPW', set.subarray(0, 100)), /SHORT\.TPW was not loaded: it is 100 bytes long/],
      [tpw('BADSET.TPW', Buffer.alloc(SetBytes, 0xff)), /BADSET\.TPW was not loaded: F's chosen form is -1/],
      [tpw('ZERO.TPW', zeroDenominator), /ZERO\.TPW was not loaded: F's Polynomial form: the power p0 has the denominator 0/],
      [tpw('NOISE.TPW', random), /NOISE\.TPW was not loaded: F's Polynomial form: /],
      [tpw('TOOLONGNAME.TPW', set), /not a set name/],
      [tpw('1ST.TPW', set), /not a set name/],
      [{ name: 'SET.TXT', mimeType: 'text/plain', buffer: set }, /not a set name/],
    ];
    for (const [file, expected] of refused) {
      assert.match(await load(page, file), expected);
      assert.equal(await page.locator('#message.error').count(), 1);
      assert.deepEqual(await setNames(page), before, file.name);
    }

    // A full quota, as IndexedDB reports it when it refuses a write.
    await page.evaluate(() => {
      window.realPut = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = () => { throw new DOMException('Quota exceeded.', 'QuotaExceededError'); };
    });
    assert.match(await load(page, tpw('FULL.TPW', set)), /FULL\.TPW was not loaded: The browser's storage for this page is full/);
    assert.deepEqual(await setNames(page), before);
    await page.evaluate(() => { IDBObjectStore.prototype.put = window.realPut; });

    // The file manager's underscores, and the browser's " (1)" of a second download.
    assert.match(await load(page, tpw('HW_1.TPW', set)), /HW_1\.TPW is loaded/);
    assert.match(await load(page, tpw('quad (1).TPW', set)), /QUAD\.TPW is loaded/);
    assert.deepEqual(await folderFile(page, 'QUAD.TPW'), [...set]);
    assert.match(await load(page, tpw('HW_1 (2).tpw', set)), /already in the folder as HW_1\.TPW/);

    // A name the folder holds with other bytes: cancel, keep both, replace.
    assert.match(await load(page, tpw('default.tpw', set), { answer: 'cancel' }), /not loaded: you kept the folder's DEFAULT\.TPW/);
    assert.deepEqual(await folderFile(page, 'DEFAULT.TPW'), defaultBytes);
    assert.match(await load(page, tpw('DEFAULT.TPW', set), { answer: 'both' }), /DEFAULT2\.TPW is loaded/);
    assert.deepEqual(await folderFile(page, 'DEFAULT2.TPW'), [...set]);
    assert.match(await load(page, tpw('Default.TPW', Buffer.from(defaultBytes).fill(0x41, 3054, 3055)),
      { answer: 'replace' }), /DEFAULT\.TPW is replaced/);
    assert.equal((await folderFile(page, 'DEFAULT.TPW'))[3054], 0x41);
    assert.equal(await focusedId(page), 'screen');

    await page.selectOption('#files', 'QUAD.TPW');
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download')]);
    assert.equal(download.suggestedFilename(), 'QUAD.TPW');
    assert.deepEqual(readFileSync(await download.path()), set);
    assert.equal(await focusedId(page), 'screen');
    assert.match(await page.locator('#keys-state').textContent(), /Keys go to the screen/);
    await context.close();
  });

  test('a loaded set is current after the restart the page offers; the folder survives a reload', async () => {
    const dir = replayFolder();
    folders.push(dir);
    replay(dir, 'K{down}{down}{down}{down}77{enter}{down}{down}{down}{enter}');
    const set = readFileSync(join(dir, 'DEFAULT.TPW'));
    const context = await browser.newContext();
    const page = await openPage(context);
    assert.match(await load(page, tpw('mine.tpw', set)), /MINE\.TPW is loaded/);
    await Promise.all([page.waitForEvent('load'), page.click('#open-loaded')]);
    await idle(page);
    assert.match(await page.locator('#mirror').textContent(), /Save \(File: MINE\.TPW\)/);
    await type(page, 'K');
    await assertScreen(page, replay(dir, 'K'), "the loaded set's plot parameters");
    await context.close();
  });

  test('the picture downloads are drawn from the recording, named after the set', async () => {
    const dir = replayFolder();
    folders.push(dir);
    const keys = 'L';
    const result = spawnSync(replayTool, ['--dir', dir, '--keys', `${keys}{picture picture.png}`], { cwd: dir });
    assert.equal(result.status, 125, String(result.stderr));
    const expected = readFileSync(join(dir, 'picture.png'));
    const context = await browser.newContext({ acceptDownloads: true });
    const page = await openPage(context);
    await type(page, keys);
    const [png] = await Promise.all([page.waitForEvent('download'), page.click('#picture')]);
    assert.equal(png.suggestedFilename(), 'DEFAULT-1.png');
    assert.equal(await focusedId(page), 'screen');
    const [svg] = await Promise.all([page.waitForEvent('download'), page.click('#picture-svg')]);
    assert.equal(svg.suggestedFilename(), 'DEFAULT-2.svg');
    assert.ok(/<svg[^>]*width="1280(px)?"/.test(readFileSync(await svg.path(), 'utf8')), 'an SVG 1280 wide');
    const have = readFileSync(await png.path());
    assert.equal(have.readUInt32BE(16), 1280);
    assert.equal(have.readUInt32BE(20), 960);
    // Both pictures are smoothed, each by its own renderer, so colours are compared by distance:
    // a lit pixel (one plainly apart from the background) must mostly find a pixel of a like
    // colour within one pixel in the other picture (the screen stretched to this size finds
    // about 96 % and 78 %).
    const [matchedOfPage, matchedOfTool] = await page.evaluate(async ([a, b]) => {
      async function pixels(base64) {
        const image = new Image();
        image.src = `data:image/png;base64,${base64}`;
        await image.decode();
        const scratch = document.createElement('canvas');
        scratch.width = 1280;
        scratch.height = 960;
        const c = scratch.getContext('2d');
        c.drawImage(image, 0, 0);
        return c.getImageData(0, 0, 1280, 960).data;
      }
      const distance = (p, i, q, j) =>
        Math.hypot(p[i] - q[j], p[i + 1] - q[j + 1], p[i + 2] - q[j + 2]);
      const Lit = 96;
      const Like = 96;
      function matched(from, to) {
        let lit = 0;
        let found = 0;
        for (let y = 0; y < 960; ++y) {
          for (let x = 0; x < 1280; ++x) {
            const i = 4 * (y * 1280 + x);
            if (distance(from, i, from, 0) < Lit) continue;
            lit += 1;
            search: for (let dy = -1; dy <= 1; ++dy) {
              for (let dx = -1; dx <= 1; ++dx) {
                const yy = y + dy;
                const xx = x + dx;
                if (yy >= 0 && yy < 960 && xx >= 0 && xx < 1280 &&
                    distance(from, i, to, 4 * (yy * 1280 + xx)) < Like) {
                  found += 1;
                  break search;
                }
              }
            }
          }
        }
        return found / lit;
      }
      const mine = await pixels(a);
      const theirs = await pixels(b);
      return [matched(mine, theirs), matched(theirs, mine)];
    }, [have.toString('base64'), expected.toString('base64')]);
    assert.ok(matchedOfPage >= 0.97, `the page's picture: ${matchedOfPage}`);
    assert.ok(matchedOfTool >= 0.97, `the tool's picture: ${matchedOfTool}`);
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  test('links carry the name, stay short, find identical sets, accept capitals and the old form', async () => {
    const dir = replayFolder();
    folders.push(dir);
    const edited = 'K{down}{down}{down}{down}33{enter}{down}{down}{down}{enter}';
    replay(dir, edited);
    const set = readFileSync(join(dir, 'DEFAULT.TPW'));

    const context = await browser.newContext();
    let page = await openPage(context);
    await load(page, tpw('QUAD.TPW', set));
    await page.selectOption('#files', 'QUAD.TPW');
    await page.click('#make-link');
    const link = await page.locator('#link').inputValue();
    assert.match(link, /#set=QUAD\.[A-Za-z0-9_-]+$/);
    assert.equal(await focusedId(page), 'screen');
    await page.selectOption('#files', 'STANDARD.TPW');
    await page.click('#make-link');
    const standardLink = await page.locator('#link').inputValue();
    assert.ok(standardLink.length <= 1000, `the standard set's link is ${standardLink.length} characters`);
    await context.close();

    const fresh = await browser.newContext();
    page = await openPage(fresh, link);
    assert.match(await message(page), /stored as QUAD\.TPW; it is the current set/);
    assert.deepEqual(await folderFile(page, 'QUAD.TPW'), [...set]);
    assert.equal(new URL(page.url()).hash, '');
    assert.match(await page.locator('#mirror').textContent(), /Save \(File: QUAD\.TPW\)/);
    await type(page, 'K');
    await assertScreen(page, replay(dir, 'K'), "the link's plot parameters");
    await page.close();
    // Opened again, in capitals: the identical file is made current, nothing is stored.
    page = await openPage(fresh, link.replace('#set=', '#SET='));
    assert.match(await message(page), /already in the folder as QUAD\.TPW; it is the current set/);
    assert.deepEqual(await setNames(page), ['DEFAULT.TPW', 'QUAD.TPW', 'STANDARD.TPW']);
    assert.match(await page.locator('#mirror').textContent(), /Save \(File: QUAD\.TPW\)/);
    await page.close();
    // The old form, without a name, finds the identical file too.
    const old = `${url}#set=${set.toString('base64url')}`;
    page = await openPage(fresh, old);
    assert.match(await message(page), /already in the folder as QUAD\.TPW/);
    await fresh.close();
    // A name the folder holds with other bytes gets the next free name; the old form is LINK.
    const other = await browser.newContext();
    await (await openPage(other)).close();
    page = await openPage(other, link.replace('#set=QUAD.', '#set=DEFAULT.'));
    assert.match(await message(page), /stored as DEFAULT2\.TPW; it is the current set/);
    await other.close();
    const third = await browser.newContext();
    page = await openPage(third, old);
    assert.match(await message(page), /stored as LINK\.TPW; it is the current set/);
    await third.close();

    const zero = Buffer.from(set);
    zero[120] = 0;
    const broken = [
      [old.slice(0, -12), /it is 3110 bytes long/], [`${old}AAAA`, /it is 3122 bytes long/],
      [`${url}#set=`, /it is 0 bytes long/], [`${url}#set=%%%`, /broken or cut short/],
      [`${url}#set=${Buffer.alloc(SetBytes, 0xff).toString('base64url')}`, /chosen form/],
      [`${url}#set=${zero.toString('base64url')}`, /the power p0 has the denominator 0/],
      [link.slice(0, -20), /broken or cut short/],
    ];
    // Each in a browser of its own, side by side: one page at a time may run on a folder.
    await Promise.all(broken.map(async ([address, reason]) => {
      const own = await browser.newContext();
      const p = await openPage(own, address);
      const said = await message(p);
      assert.match(said, /does not hold a whole, valid set/, address);
      assert.match(said, reason, address);
      assert.deepEqual(await setNames(p), ['DEFAULT.TPW', 'STANDARD.TPW']);
      assert.match(await p.locator('#mirror').textContent(), /Save \(File: DEFAULT\.TPW\)/);
      await own.close();
    }));
  });

  test('a failed start-up ends the program with its report and status', async () => {
    const context = await browser.newContext();
    const page = await openPage(context);
    await page.evaluate(() => {
      FS.writeFile('/plotwell/PWCAL.DAT', new Uint8Array(10));
      return window.plotwell.sync();
    });
    await page.reload();
    await page.locator('#ended').waitFor({ state: 'visible' });
    assert.match(await page.locator('#ended-text').textContent(), /ended with status 100/);
    assert.match(await page.locator('#mirror').textContent(), /I\/O error 100: .* on PWCAL\.DAT/);
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  test('Quit leaves a screen that says how to start again; a second tab waits, says why, and starts when the first closes', async () => {
    const context = await browser.newContext();
    const page = await openPage(context);
    await page.keyboard.press('Q');
    await page.locator('#ended').waitFor({ state: 'visible' });
    assert.match(await page.locator('#ended').textContent(), /has ended[\s\S]*start it again/);
    // The focused button starts it again.
    await Promise.all([page.waitForEvent('load'), page.keyboard.press('Enter')]);
    await idle(page);
    assert.equal(await page.locator('#ended').isVisible(), false);

    const second = await context.newPage();
    second.errors = [];
    second.on('pageerror', (e) => second.errors.push(e.message));
    await second.goto(url);
    await second.waitForFunction(() => document.getElementById('message').textContent.includes('already open'));
    assert.equal(await second.evaluate(() => window.plotwell.times.programStart), null);
    assert.equal(await second.locator('#waiting').isVisible(), true);
    for (const id of ['download', 'make-link', 'load', 'picture', 'picture-svg', 'files']) {
      assert.equal(await second.locator(`#${id}`).isDisabled(), true, id);
    }
    assert.equal(await second.locator('[data-key="Enter"]').isDisabled(), true);
    // A reload gives the folder back to the tab that had it; closed, the waiting tab takes it.
    await page.reload();
    await idle(page);
    assert.equal(await second.locator('#waiting').isVisible(), true);
    await page.close();
    await idle(second);
    assert.equal(await second.locator('#waiting').isVisible(), false);
    assert.equal(await second.locator('#download').isDisabled(), false);
    assert.deepEqual(second.errors, []);
    await context.close();
  });

  test('the live region says what is new on the menu, a text page, an editor and a plot', async () => {
    const context = await browser.newContext();
    const page = await openPage(context);
    const description = () => page.locator('#description').textContent();
    assert.match(await description(), /selected: /);
    await type(page, '{down}');
    assert.match(await said(page), /^selected: /);
    assert.doesNotMatch(await said(page), /\n/, 'only the moved highlight is announced');
    await type(page, '{up}A');
    // A text page is read without leader dots.
    assert.match(await said(page), /INTRODUCTION/);
    assert.doesNotMatch(await description(), /\.\.\./);
    await page.reload();
    await type(page, 'F');
    assert.match(await said(page), /Enter a number/);
    await type(page, ',,{enter}');
    assert.match(await said(page), /Try again\./);
    await type(page, '{esc}N');
    assert.match(await description(), /F\(x\)/);
    assert.notEqual(await said(page), '');
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  test('axe finds nothing serious on the menu, an editor, a plot and the file manager', async () => {
    const context = await browser.newContext();
    const page = await openPage(context);
    await page.addScriptTag({ path: axePath });
    const serious = async () => {
      const { violations } = await page.evaluate(() => window.axe.run(document, { resultTypes: ['violations'] }));
      return violations.filter((v) => v.impact === 'serious' || v.impact === 'critical')
        .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
    };
    for (const [where, keys] of [['the menu', ''], ['the F editor', 'F'], ['a plot', '{esc}N'], ['the file manager', '{enter}I']]) {
      await type(page, keys);
      assert.deepEqual(await serious(), [], where);
    }
    await context.close();
  });

  test('touch only at 390 x 844: the key pad runs an edit and a plot as the keyboard would', async () => {
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });
    const page = await openPage(context);
    assert.equal(await page.locator('#keypad').isVisible(), true);
    const taps = ['F', 'ArrowDown', 'ArrowRight', '3', 'Enter', 'Escape', 'N'];
    for (const key of taps) {
      await idle(page);
      await page.locator(`#keypad [data-key="${key}"]`).tap();
    }
    await idle(page);
    const dir = replayFolder();
    folders.push(dir);
    const keys = 'F{down}{right}3{enter}{esc}N';
    await assertScreen(page, replay(dir, keys), 'the plot after the taps');
    await page.locator('#keypad [data-key="Enter"]').tap();
    await idle(page);
    await assertScreen(page, replay(dir, `${keys}{enter}`), 'the menu after the taps');
    assert.equal(await focusedId(page), 'screen');
    // Full screen shows the screen with its pad, and the same button leaves it.
    await page.locator('#fullscreen').tap();
    await page.waitForFunction(() => document.fullscreenElement?.tagName === 'MAIN');
    assert.equal(await page.locator('#keypad').isVisible(), true);
    await page.locator('#fullscreen').tap();
    await page.waitForFunction(() => document.fullscreenElement === null);
    assert.equal(await focusedId(page), 'screen');
    await context.close();
  });

  test('the screen, the pad and the message fit every size; nothing scrolls sideways', async () => {
    const sizes = [
      { width: 390, height: 844, touch: true }, { width: 844, height: 390, touch: true },
      { width: 320, height: 640, touch: true }, { width: 1024, height: 768 }, { width: 1366, height: 768 },
      { width: 1920, height: 1080 },
    ];
    await Promise.all(sizes.map(async ({ width, height, touch }) => {
      const what = `${width} x ${height}`;
      const context = await browser.newContext({ viewport: { width, height }, hasTouch: !!touch, isMobile: !!touch });
      const page = await openPage(context);
      // A long refusal, as a message may be.
      await load(page, tpw('TOOLONGNAME.TPW', Buffer.alloc(SetBytes)));
      const box = (selector) => page.locator(selector).boundingBox();
      const inView = (b) => b.x >= 0 && b.y >= 0 && b.x + b.width <= width + 0.5 && b.y + b.height <= height + 0.5;
      const screen = await box('#screen');
      const text = await box('#message');
      assert.ok(inView(screen), `${what}: the screen ${JSON.stringify(screen)}`);
      assert.ok(inView(text), `${what}: the message ${JSON.stringify(text)}`);
      assert.ok(screen.width >= 280, `${what}: the screen is ${screen.width} wide`);
      if (touch && width >= 390) {
        const pad = await box('#keypad');
        assert.ok(inView(pad), `${what}: the pad ${JSON.stringify(pad)}`);
        const apart = pad.y >= screen.y + screen.height || pad.x >= screen.x + screen.width;
        assert.ok(apart, `${what}: the pad covers the screen`);
        const smallest = await page.evaluate(() => Math.min(...[...document.querySelectorAll('#keypad button')]
          .map((b) => Math.min(b.getBoundingClientRect().width, b.getBoundingClientRect().height))));
        assert.ok(smallest >= 44, `${what}: a key is ${smallest} px`);
      }
      const sideways = await page.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth);
      assert.equal(sideways, 0, `${what}: the page scrolls sideways`);
      await context.close();
    }));
  });

  test('unsaved edits: a warning before the page unloads, a question before a restart or a link', async () => {
    const context = await browser.newContext();
    let page = await openPage(context);
    // Nothing unsaved: the page closes without a question.
    let asked = false;
    page.on('dialog', (d) => { asked = true; d.dismiss(); });
    let closed = page.waitForEvent('close');
    await page.close({ runBeforeUnload: true });
    await closed;
    assert.equal(asked, false);

    page = await openPage(context);
    await type(page, 'F{down}{right}3{enter}{esc}');
    // A link pasted into the running tab asks first; cancelled, the edits stay.
    const set = savedSet('K{down}{down}{down}{down}44{enter}{down}{down}{down}{enter}');
    await page.evaluate((hash) => { location.hash = hash; }, `#set=${set.toString('base64url')}`);
    await page.locator('#ask').waitFor({ state: 'visible' });
    assert.match(await page.locator('#ask-text').textContent(), /not saved in DEFAULT\.TPW/);
    await page.locator('#ask button[data-choice="cancel"]').click();
    await page.waitForFunction(() => document.getElementById('message').textContent.includes('not opened'));
    assert.equal(new URL(page.url()).hash, '');
    assert.equal(await focusedId(page), 'screen');
    // Restart with a loaded set asks too.
    await load(page, tpw('OTHER.TPW', set));
    await page.click('#open-loaded');
    await page.locator('#ask').waitFor({ state: 'visible' });
    await page.locator('#ask button[data-choice="cancel"]').click();
    assert.equal(await page.locator('#ask').isVisible(), false);

    const dialog = new Promise((resolve) => page.on('dialog', (d) => { resolve(d.type()); d.dismiss(); }));
    await page.close({ runBeforeUnload: true });
    assert.equal(await dialog, 'beforeunload');
    assert.equal(page.isClosed(), false);
    // Saved, nothing is asked any more.
    await type(page, 'J');
    let warned = false;
    page.on('dialog', (d) => { warned = true; d.accept(); });
    closed = page.waitForEvent('close');
    await page.close({ runBeforeUnload: true });
    await closed;
    assert.equal(warned, false);
    await context.close();
  });

  test('under an address that is not a secure context two tabs keep both their sets, one after the other', async () => {
    const address = url.replace('127.0.0.1', 'plotwell.test').replace('localhost', 'plotwell.test');
    const context = await insecure.newContext();
    const first = await openPage(context, address);
    assert.equal(await first.evaluate(() => window.isSecureContext || !!navigator.locks), false);
    assert.match(await first.locator('#offline').textContent(), /not a secure one[\s\S]*needs the network/);
    const second = await context.newPage();
    await second.goto(address);
    await second.waitForFunction(() => document.getElementById('message').textContent.includes('already open'));
    await type(first, 'I1ONE{enter}5');
    await first.reload();
    await idle(first);
    assert.match(await message(second), /already open/);
    await first.close();
    await idle(second);
    await type(second, 'I1TWO{enter}5');
    assert.deepEqual(await setNames(second), ['DEFAULT.TPW', 'ONE.TPW', 'STANDARD.TPW', 'TWO.TPW']);
    await second.close();
    const third = await openPage(context, address);
    assert.deepEqual(await setNames(third), ['DEFAULT.TPW', 'ONE.TPW', 'STANDARD.TPW', 'TWO.TPW']);
    // A link opened while a tab runs the program goes to that tab.
    const set = savedSet('K{down}{down}{down}{down}55{enter}{down}{down}{down}{enter}');
    const fourth = await context.newPage();
    await fourth.goto(`${address}#set=${set.toString('base64url')}`);
    await fourth.waitForFunction(() => document.getElementById('message').textContent.includes('went to that tab'));
    await third.waitForFunction(() => document.getElementById('message').textContent.includes('LINK.TPW'));
    assert.deepEqual(await folderFile(third, 'LINK.TPW'), [...set]);
    assert.equal(await third.locator('#open-loaded').isVisible(), true);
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
