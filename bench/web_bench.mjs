// The browser page's figures, side by side in one run (bench/web.sh runs it): the site's size,
// the time from navigation to the title screen and to the first key wait with a warm cache
// (headless Chromium), the CPU the page uses while it waits for a key, and "N" in the page
// against the same "N" on the headless host natively (the replay tool), the same number of times
// from the start in both, then again in the page once the browser has optimised its busy code.
import { spawn, spawnSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { cpSync, mkdtempSync, readdirSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const { PLOTWELL_SITE: site, PLOTWELL_REPLAY: replayTool, PLOTWELL_DATA: dataDir,
  PLAYWRIGHT_MODULES: modules, CHROMIUM: chromiumPath = '/usr/bin/chromium',
  RUNS: runsText = '9' } = process.env;
const runs = Number(runsText);
const { chromium } = createRequire(join(modules, 'x.js'))('playwright-core');
const TitleMs = 4000;  // the title screen's two fixed waits
// "N" then Enter, this many times a measurement, in the page from its first key wait as natively
// from the program's start (where one is too short to time within a process's start), so that
// what happens once (the browser compiling the plot's code) counts alike in both.
const Repeats = 200;
const First = 20;  // the first ones apart, as earlier figures were taken

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (value) => `${value.toFixed(value < 10 ? 2 : 1)} ms`;

function siteBytes(dir) {
  let total = 0;
  for (const entry of readdirSync(dir, { withFileTypes: true })) {
    const path = join(dir, entry.name);
    total += entry.isDirectory() ? siteBytes(path) : statSync(path).size;
  }
  return total;
}

// Seconds of one replay run in a fresh folder, from spawn to exit.
function replaySeconds(keys) {
  const dir = mkdtempSync(join(tmpdir(), 'plotwell-bench-'));
  for (const name of readdirSync(dataDir)) cpSync(join(dataDir, name), join(dir, name));
  const start = process.hrtime.bigint();
  const result = spawnSync(replayTool, ['--dir', dir, '--keys', keys]);
  const seconds = Number(process.hrtime.bigint() - start) / 1e9;
  rmSync(dir, { recursive: true, force: true });
  if (result.status !== 125) throw new Error(`replay ${keys}: status ${result.status}`);
  return seconds;
}

const server = spawn(process.execPath, [new URL('../web/serve.mjs', import.meta.url).pathname, site, '0']);
const url = await new Promise((resolve) => server.stdout.once('data', (d) => resolve(/http:\S+/.exec(String(d))[0])));
const browser = await chromium.launch({ executablePath: chromiumPath, args: ['--no-sandbox'] });
try {
  const context = await browser.newContext();
  const idle = (page) => page.evaluate(() => window.plotwell.idle());

  // The first visit installs the service worker and fills its cache.
  const first = await context.newPage();
  await first.goto(url);
  await idle(first);
  await first.evaluate(() => navigator.serviceWorker.ready);
  await first.reload();
  await idle(first);
  await first.close();

  const starts = [];
  const pictures = [];
  const keyWaits = [];
  let idleCpuMs = null;
  const pageN = [];
  const pageNAndEnter = [];
  const pageFirstN = [];
  const pageFirstNAndEnter = [];
  const pageWarmN = [];
  const pageWarmNAndEnter = [];
  const nativeN = [];
  for (let run = 0; run < runs; ++run) {
    const page = await context.newPage();
    await page.goto(url);
    await idle(page);
    const times = await page.evaluate(() => window.plotwell.times);
    starts.push(times.programStart);
    pictures.push(times.firstPicture);
    keyWaits.push(times.firstKeyWait);
    if (run === 0) {
      const cdp = await context.newCDPSession(page);
      await cdp.send('Performance.enable');
      const task = async () => (await cdp.send('Performance.getMetrics')).metrics
        .find((m) => m.name === 'TaskDuration').value;
      const before = await task();
      await page.waitForTimeout(3000);
      idleCpuMs = ((await task()) - before) * 1000 / 3;
    }
    // The keys are dispatched in the page, so that no round trip to the driver is timed.
    const timeN = (repeats) => page.evaluate(async (repeats) => {
      const canvas = document.getElementById('screen');
      const press = (key) => canvas.dispatchEvent(new KeyboardEvent('keydown', { key }));
      const times = [];
      for (let i = 0; i < repeats; ++i) {
        const t = performance.now();
        press('N');
        await window.plotwell.idle();
        const plotted = performance.now();
        press('Enter');
        await window.plotwell.idle();
        times.push([plotted - t, performance.now() - t]);
      }
      return times;
    }, repeats);
    // The mean "N" and the mean "N" and Enter of the first `count` times.
    const means = (times, count) => [0, 1].map((i) => times.slice(0, count)
      .reduce((sum, t) => sum + t[i], 0) / count);
    const fresh = await timeN(Repeats);
    const [n, nAndEnter] = means(fresh, Repeats);
    pageN.push(n);
    pageNAndEnter.push(nAndEnter);
    const [firstN, firstNAndEnter] = means(fresh, First);
    pageFirstN.push(firstN);
    pageFirstNAndEnter.push(firstNAndEnter);
    const [warmN, warmNAndEnter] = means(await timeN(Repeats), Repeats);
    pageWarmN.push(warmN);
    pageWarmNAndEnter.push(warmNAndEnter);
    await page.close();
    // The native run follows each page run, so that both see the same load of the machine.
    const base = replaySeconds('');
    const withN = replaySeconds('N{enter}'.repeat(Repeats));
    nativeN.push((withN - base) * 1000 / Repeats);
  }

  const bytes = siteBytes(site);
  const wasm = statSync(join(site, 'plotwell.wasm')).size;
  const script = statSync(join(site, 'plotwell.js')).size;
  console.log(`runs: ${runs} (medians)`);
  console.log(`site size:                          ${(bytes / 1024).toFixed(0)} KiB (${bytes} bytes; wasm ${wasm}, script ${script})`);
  console.log(`navigation to program start, warm:  ${ms(median(starts))}`);
  console.log(`navigation to title screen, warm:   ${ms(median(pictures))}`);
  console.log(`navigation to first key wait, warm: ${ms(median(keyWaits))} (the title screen waits ${TitleMs} ms of it)`);
  console.log(`  less the title's waits:           ${ms(median(keyWaits) - TitleMs)}`);
  console.log(`CPU while waiting for a key:        ${idleCpuMs.toFixed(2)} ms a second`);
  const native = median(nativeN);
  const figure = (values) => `${ms(median(values))}, ${(median(values) / native).toFixed(1)}x native`;
  console.log(`N and Enter natively (headless):    ${ms(native)} (nothing shown; ${Repeats} from the start)`);
  console.log(`N in the page (to the plot shown):  ${figure(pageN)} (${Repeats} from the first key wait)`);
  console.log(`N and Enter in the page:            ${figure(pageNAndEnter)} (the menu drawn as text and shown)`);
  const line = (label, values) => console.log(`${label.padEnd(36)}${figure(values)}`);
  line(`  the first ${First}, N:`, pageFirstN);
  line(`  the first ${First}, N and Enter:`, pageFirstNAndEnter);
  line(`  the next ${Repeats}, N:`, pageWarmN);
  line(`  the next ${Repeats}, N and Enter:`, pageWarmNAndEnter);
} finally {
  await browser.close();
  server.kill();
}
