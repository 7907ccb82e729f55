// The browser build on a slow phone, measured in headless chromium (the system's, driven by the
// playwright-core that web/test_browser.sh installs into web/node_modules):
//   - the first frame of a first visit over a slow link (150 ms latency, 1.6 Mbit/s down) with the CPU
//     slowed down four times: milliseconds from the start of navigation, min / median / max of 5;
//   - level 648, the fullest board, with the CPU slowed down four times: the game's own work per frame
//     (Module.bubblewallWorkMs) over 1,800 frames of aiming, p95 and max.
//
//     node bench/measure_web_phone.mjs [build/web] [--runs 5] [--frames 1800] [--boards 1]
//                                      [--compare OTHER_BUILD] [--timeline]
//
// --boards N plays the fullest board N times. --compare measures another build (the one before a
// change) in the same run, each visit and board taken in turn with this build's.
// --frames 0 measures the first frame only. --timeline prints, for each visit, when each file was
// asked for and came in, and the page's marks.
//
// A frame has 16.7 ms at 60 Hz; the goals are a first frame within 3.0 s and no frame's work over 16.7 ms.
import {execFileSync, spawn} from 'node:child_process';
import {createRequire} from 'node:module';
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const require = createRequire(join(here, '..', 'web', 'package.json'));
const {chromium} = require('playwright-core');

const args = process.argv.slice(2);
const option = (name, fallback) => {
    const at = args.indexOf(name);
    return at >= 0 ? Number(args.splice(at, 2)[1]) : fallback;
};
const runs = option('--runs', 5);
const timeline = args.includes('--timeline') && Boolean(args.splice(args.indexOf('--timeline'), 1));
const frames = option('--frames', 1800);
const boards = option('--boards', 1);
const compareAt = args.indexOf('--compare');
const compareDir = compareAt >= 0 ? resolve(args.splice(compareAt, 2)[1]) : null;
const buildDir = resolve(args[0] ?? join(here, '..', 'build', 'web'));
const kGameScene = 1;
const slowLink = {
    offline: false,
    latency: 150,
    downloadThroughput: 1.6e6 / 8,
    uploadThroughput: 0.75e6 / 8
};

function serve(root) {
    const server = spawn(
        'python3', [join(here, '..', 'web', 'serve.py'), '--port', '0', '--quiet', root],
        {stdio: ['ignore', 'pipe', 'inherit']});
    return new Promise((done, fail) => {
        let text = '';
        server.stdout.on('data', (chunk) => {
            text += chunk;
            const m = text.match(/http:\/\/127\.0\.0\.1:(\d+)\//);
            if (m)
                done({origin: `http://127.0.0.1:${m[1]}`, stop: () => server.kill()});
        });
        server.on('exit', (code) => fail(new Error(`serve.py ended (${code}): ${text}`)));
    });
}

/// A fresh phone-sized page with the CPU slowed down four times (and the slow link, when asked).
async function slowPhone(browser, link) {
    const context = await browser.newContext({viewport: {width: 390, height: 844}, deviceScaleFactor: 3});
    const tab = await context.newPage();
    const cdp = await context.newCDPSession(tab);
    await cdp.send('Emulation.setCPUThrottlingRate', {rate: 4});
    if (link) {
        await cdp.send('Network.enable');
        await cdp.send('Network.setCacheDisabled', {cacheDisabled: true});
        await cdp.send('Network.emulateNetworkConditions', link);
    }
    return {context, tab};
}

async function firstFrame(browser, origin) {
    const {context, tab} = await slowPhone(browser, slowLink);
    await tab.goto(origin + '/bubblewall.html');
    await tab.waitForFunction(() => Module.bubblewallFrames > 0, null, {timeout: 120000, polling: 20});
    const ms = await tab.evaluate(() => Module.bubblewallFirstFrameMs ?? performance.now());
    if (timeline) {
        // When each file was asked for, began to come and was in (ms from the start of navigation),
        // and the page's own marks: where the time before the first frame goes.
        const lines = await tab.evaluate(() => {
            const at = (t) => t.toFixed(0).padStart(5);
            const [nav] = performance.getEntriesByType('navigation');
            const files = [nav, ...performance.getEntriesByType('resource')].map(
                (e) => `${at(e.requestStart || e.startTime)} ${at(e.responseStart)} ${at(e.responseEnd)}  ` +
                    `${e.name.split('/').pop()} (${e.encodedBodySize} bytes)`);
            const marks = performance.getEntriesByType('mark').map((e) => `${at(e.startTime)}  mark ${e.name}`);
            return [...files, ...marks, `${at(Module.bubblewallFirstFrameMs)}  first frame`];
        });
        console.log('  asked  began  in   file\n  ' + lines.join('\n  '));
    }
    await context.close();
    return ms;
}

async function fullestBoard(browser, origin) {
    const {context, tab} = await slowPhone(browser, null);
    await context.addInitScript(
        () => localStorage.setItem('bubblewall.prefs', 'bubblewall-prefs 1\ni LevelIndex 648\n'));
    await tab.goto(origin + '/bubblewall.html');
    await tab.waitForFunction(() => Module.bubblewallFrames > 30, null, {timeout: 120000});
    const r = await tab.evaluate(() => Module.canvas.getBoundingClientRect().toJSON());
    const unit = Math.min(r.width / 1242, r.height / 2208);
    await tab.mouse.click(r.left + r.width / 2, r.top + r.height / 2 + 400 * unit);
    await tab.waitForFunction((n) => Module.bubblewallScene === n, kGameScene, {timeout: 20000});
    const settled = await tab.evaluate(() => Module.bubblewallFrames);
    await tab.waitForFunction(
        (n) => Module.bubblewallFrames >= n, settled + 240, {timeout: 60000});  // slides in
    const x = r.left + r.width / 2, y = r.top + r.height * 0.55;
    await tab.mouse.move(x, y);
    await tab.mouse.down();
    await tab.evaluate(() => {
        Module.bubblewallWorkMs.length = 0;
    });
    // The page keeps the last 600 frames' work: taken often enough that every frame counts.
    const work = [];
    for (let i = 0; work.length < frames; ++i) {
        await tab.mouse.move(x + 120 * Math.sin(i / 6), y);
        await tab.waitForTimeout(100);
        work.push(...(await tab.evaluate(() => Module.bubblewallWorkMs.splice(0))));
    }
    await tab.mouse.move(r.left + 5, r.top + r.height - 5);  // let go below the launcher: no shot
    await tab.mouse.up();
    await context.close();
    return work.slice(0, frames);
}

function summary(values) {
    const sorted = [...values].sort((a, b) => a - b);
    const pick = (f) => sorted[Math.min(sorted.length - 1, Math.floor(f * sorted.length))];
    return {min: sorted[0], median: pick(0.5), p95: pick(0.95), max: sorted[sorted.length - 1]};
}

/// One build's figures: the first frame of `runs` visits, then (unless --frames 0) the fullest board
/// `boards` times; with a build to compare, each visit and board of one is followed by the other's.
async function measureBuilds(browser, builds) {
    const results = builds.map(() => ({first: [], boards: []}));
    for (let i = 0; i < runs; ++i)
        for (const [k, build] of builds.entries())
            results[k].first.push(await firstFrame(browser, build.origin));
    for (let i = 0; frames > 0 && i < boards; ++i)
        for (const [k, build] of builds.entries()) {
            const work = await fullestBoard(browser, build.origin);
            const w = summary(work);
            results[k].boards.push({...w, over: work.filter((ms) => ms > 16.7).length, frames: work.length});
        }
    return results;
}

function report(label, result) {
    const f = summary(result.first);
    console.log(
        `${label}first frame, slow phone (150 ms, 1.6 Mbit/s, CPU / 4): min ${f.min.toFixed(0)} / median ` +
        `${f.median.toFixed(0)} / max ${f.max.toFixed(0)} ms over ${result.first.length} visits (goal: median <= 3000)`);
    for (const w of result.boards)
        console.log(
            `${label}level 648 aiming, CPU / 4: game work per frame min ${w.min.toFixed(1)} / median ${
                w.median.toFixed(1)} / p95 ${w.p95.toFixed(1)} / max ${w.max.toFixed(1)} ms over ${
                w.frames} frames; ${w.over} over 16.7 ms (goal: none)`);
}

async function main() {
    const dirs = compareDir ? [buildDir, compareDir] : [buildDir];
    const servers = [];
    for (const dir of dirs) servers.push(await serve(dir));
    const browser = await chromium.launch({
        executablePath: execFileSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'}).trim(),
        headless: true,
        chromiumSandbox: process.getuid?.() !== 0,  // root cannot use chromium's sandbox
        args: [
            '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
            '--disable-component-update', '--disable-sync', '--no-first-run'
        ],
    });
    try {
        const results = await measureBuilds(browser, servers);
        results.forEach((result, k) => report(compareDir ? `${dirs[k]}: ` : '', result));
    } finally {
        await browser.close();
        for (const server of servers) server.stop();
    }
}

main().catch((error) => {
    console.error('FAILED: ' + error.message);
    process.exit(1);
});
