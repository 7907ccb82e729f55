// Browser smoke test of the web build: serves it with web/serve.py on 127.0.0.1 and opens the game in
// headless chromium (the system's, driven by playwright-core). Screenshots go to build/web/browser_test/.
//  - A phone (540 x 960 at ratio 2): the title scene, a click on play starts the game scene, both drawn;
//    a stored item it cannot read is moved aside and a reload reads back what the game saved.
//  - A tall phone (390 x 844 at ratio 3, touch): the drawing buffer capped at twice the page's pixels,
//    the title and the game scene filling the page; the same phone held sideways shows the "turn your
//    phone" screen and the game waits, and turned upright again it goes on.
//  - A phone with a notch and a home bar (safe-area insets emulated): the canvas, its drawing buffer
//    and the taps keep inside the safe area.
//  - Offline: the service worker is active and controls the page; with the network off a reload
//    loads and plays.
//  - A lost WebGL context comes back and the game draws again; a hidden page pauses the game's sound.
//  - Two tabs and a save from a third: levels won, the in-order level, the coins and a switch that the
//    third saved survive both games' saves.
//  - The page's storage at fault: an unreadable item of any characters is moved aside exactly as it was;
//    one too large to move aside in a full storage is removed, the player told, and saving goes on; a
//    storage filled by another item refuses every save, and the game says so on screen.
//  - A wide page: the game plays there too.
//  - The levels file at fault (a network error, a 404, another build's file, a file cut short): it is
//    fetched again, past the caches once refused, and a PLAY pressed meanwhile starts the level once
//    it comes; when every try fails the page says so, the game waits, and its Reload plays. A copy
//    in the worker's cache that is not this build's is replaced from the network.
//  - Board links: #board= opens the editor (and the rating's times and frame work are printed),
//    #play= plays, followed in the same tab or opened fresh, and a damaged code shows its message.
// It prints the first load's bytes, the time to the first frame and the game's own work per frame.
// With --compare DIR it measures another build (today's, say) the same way, side by side.
//
//   node web/test_browser.mjs [BUILD_DIR] [--compare OTHER_BUILD_DIR]   (web/test_browser.sh installs the driver)
import { execFileSync, spawn } from "node:child_process";
import { mkdirSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

import { chromium } from "playwright-core";

const here = dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const compareAt = args.indexOf("--compare");
const compareDir = compareAt >= 0 ? resolve(args.splice(compareAt, 2)[1]) : null;
const buildDir = resolve(args[0] ?? join(here, "..", "build", "web"));
const shotDir = join(buildDir, "browser_test");
const kTitleScene = 0;
const kGameScene = 1;
const kStoreItem = "bubblewall.prefs";

/// Starts web/serve.py on a free port of 127.0.0.1; resolves to its origin and process.
function serve(root) {
  const server = spawn("python3", [join(here, "serve.py"), "--port", "0", "--quiet", root], { stdio: ["ignore", "pipe", "inherit"] });
  return new Promise((done, fail) => {
    let text = "";
    server.stdout.on("data", (chunk) => {
      text += chunk;
      const m = text.match(/http:\/\/127\.0\.0\.1:(\d+)\//);
      if (m) done({ origin: `http://127.0.0.1:${m[1]}`, stop: () => server.kill() });
    });
    server.on("exit", (code) => fail(new Error(`serve.py ended (${code}): ${text}`)));
  });
}

function chromiumPath() {
  return execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
}

/// Distinct colours (to 4 bits a channel) of a PNG, and the share of its pixels that are the most
/// common colour, decoded by the browser itself; the same for its top and bottom tenth.
async function colourStats(tab, png) {
  return tab.evaluate(async (base64) => {
    const image = new Image();
    image.src = "data:image/png;base64," + base64;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext("2d", { willReadFrequently: true });
    context.drawImage(image, 0, 0);
    const stats = (y0, y1) => {
      const data = context.getImageData(0, y0, image.width, y1 - y0).data;
      const counts = new Map();
      for (let i = 0; i < data.length; i += 4) {
        const key = ((data[i] >> 4) << 8) | ((data[i + 1] >> 4) << 4) | (data[i + 2] >> 4);
        counts.set(key, (counts.get(key) ?? 0) + 1);
      }
      return { colours: counts.size, topShare: Math.max(...counts.values()) / (data.length / 4) };
    };
    const tenth = Math.round(image.height / 10);
    return { width: image.width, height: image.height, ...stats(0, image.height),
      top: stats(0, tenth), bottom: stats(image.height - tenth, image.height) };
  }, png.toString("base64"));
}

function check(condition, message) {
  if (!condition) throw new Error(message);
  console.log("ok: " + message);
}

/// The play button's centre in page pixels: the title scene's canvas (1242 x 2208 units, centred)
/// fits the narrower of the page's width and 9:16 of its height; the button is 400 units below the middle.
async function playButton(tab) {
  const r = await tab.evaluate(() => Module.canvas.getBoundingClientRect().toJSON());
  const unit = Math.min(r.width / 1242, r.height / 2208);
  return { x: r.left + r.width / 2, y: r.top + r.height / 2 + 400 * unit };
}

/// Waits until the game has drawn `count` more frames.
async function framesPass(tab, count) {
  const now = await tab.evaluate(() => Module.bubblewallFrames ?? 0);
  await tab.waitForFunction((n) => Module.bubblewallFrames >= n, now + count, { timeout: 30000 });
}

async function openGame(tab, url, reload = false) {
  if (reload) await tab.reload();
  else await tab.goto(url);
  // Start-up makes the art and the sounds; then the title scene's pop-ins take a moment.
  await tab.waitForFunction(() => Module.bubblewallFrames > 0, null, { timeout: 60000 });
  check((await tab.evaluate(() => Module.bubblewallScene)) === kTitleScene, "the title scene is the first one drawn");
  await framesPass(tab, 30);
}

async function pressPlay(tab, touch = false) {
  const at = await playButton(tab);
  if (touch) await tab.touchscreen.tap(at.x, at.y);
  else await tab.mouse.click(at.x, at.y);
  return at;
}

async function clickPlay(tab, touch = false) {
  const at = await pressPlay(tab, touch);
  const started = await tab
    .waitForFunction((n) => Module.bubblewallScene === n, kGameScene, { timeout: 10000 })
    .then(() => true, () => false);
  check(started, `a ${touch ? "tap" : "click"} on the play button at (${Math.round(at.x)}, ${Math.round(at.y)}) starts the game scene`);
}

async function screenshot(tab, name, what) {
  const png = await tab.screenshot({ path: join(shotDir, name) });
  const stats = await colourStats(tab, png);
  console.log(`${name}: ${JSON.stringify(stats)}`);
  check(stats.colours >= 40 && stats.topShare < 0.9, `${what} is drawn (not one flat colour)`);
  return { png, stats };
}

/// As the browser does when the page goes to the background or comes back.
function setHidden(tab, hidden) {
  return tab.evaluate((h) => {
    Object.defineProperty(document, "hidden", { value: h, configurable: true });
    Object.defineProperty(document, "visibilityState", { value: h ? "hidden" : "visible", configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}

const errors = [];
function watch(tab) {
  tab.on("console", (m) => console.log(`page ${m.type()}: ${m.text()}`));
  tab.on("pageerror", (e) => errors.push(e.message));
}

async function newTab(browser, options) {
  const context = await browser.newContext(options);
  const tab = await context.newPage();
  watch(tab);
  return { context, tab };
}

async function phonePage(browser, origin) {
  const { context, tab } = await newTab(browser, { viewport: { width: 540, height: 960 }, deviceScaleFactor: 2 });
  // An item the store cannot read, as an older or broken version might leave it: put there before the
  // game's first start only.
  await context.addInitScript((item) => {
    if (!sessionStorage.getItem("seeded")) {
      localStorage.setItem(item, "not a preference store");
      sessionStorage.setItem("seeded", "1");
    }
  }, kStoreItem);
  await openGame(tab, origin + "/bubblewall.html");
  const buffer = await tab.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  check(buffer[0] === 1080 && buffer[1] === 1920, `the drawing buffer is in physical pixels (${buffer.join(" x ")})`);
  const title = await screenshot(tab, "title.png", "the title scene");
  await clickPlay(tab);
  await framesPass(tab, 60);
  const play = await screenshot(tab, "play.png", "the game scene");
  check(!play.png.equals(title.png), "the game scene looks different from the title scene");
  const audio = await tab.evaluate(() => (typeof AL !== "undefined" && AL.currentCtx ? AL.currentCtx.audioCtx.state : "none"));
  console.log("audio context after the click: " + audio);

  const stored = () => tab.evaluate((item) => [localStorage.getItem(item), localStorage.getItem(item + ".unreadable-1"),
    localStorage.getItem(item + ".unreadable-2")], kStoreItem);
  const [saved, aside] = await stored();
  check(aside === "not a preference store", "the unreadable item was moved aside, not overwritten");
  check(saved !== null && saved.startsWith("bubblewall-prefs"), "the game saved its progress in the page's storage");
  await openGame(tab, null, true);
  const [again, , secondAside] = await stored();
  check(again !== null && again.startsWith("bubblewall-prefs") && secondAside === null,
    "after a reload the game read its saved progress back (nothing more moved aside)");

  // The page goes to the background: the sound stops with it, and comes back with it.
  const audioState = () => tab.evaluate(() => AL.currentCtx.audioCtx.state);
  await tab.mouse.click(5, 5);  // a gesture, so the page may sound
  await tab.waitForFunction(() => AL.currentCtx.audioCtx.state === "running", null, { timeout: 5000 });
  await setHidden(tab, true);
  await tab.waitForFunction(() => AL.currentCtx.audioCtx.state === "suspended", null, { timeout: 5000 })
    .then(() => {}, () => {});
  check((await audioState()) === "suspended", "a hidden page's sound is suspended");
  await setHidden(tab, false);
  await tab.waitForFunction(() => AL.currentCtx.audioCtx.state === "running", null, { timeout: 5000 })
    .then(() => {}, () => {});
  check((await audioState()) === "running", "shown again, the page sounds again");
  await context.close();
}

async function tallPhone(browser, origin) {
  const { context, tab } = await newTab(browser, { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
    isMobile: true, hasTouch: true });
  await openGame(tab, origin + "/bubblewall.html");
  const buffer = await tab.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  check(buffer[0] === 780 && buffer[1] === 1688, `the drawing buffer is capped at twice the page's pixels (${buffer.join(" x ")})`);
  const r = await tab.evaluate(() => Module.canvas.getBoundingClientRect().toJSON());
  check(r.width === 390 && r.height === 844, "on a phone the canvas fills the page");
  await screenshot(tab, "tall_title.png", "the title scene on a tall phone");
  await clickPlay(tab, true);
  await framesPass(tab, 90);
  const play = await screenshot(tab, "tall_play.png", "the game scene on a tall phone");
  // The bars stand at the page's edges: the top and bottom tenth are no flat band.
  check(play.stats.top.topShare < 0.8 && play.stats.bottom.topShare < 0.8,
    `the game scene's top and bottom tenth are drawn, not bands (${play.stats.top.topShare.toFixed(2)}, ${play.stats.bottom.topShare.toFixed(2)})`);

  // The lesson's "Play!" (in the middle of the page, 433 units below) starts the level; sent to the
  // background, the page pauses it.
  await tab.waitForTimeout(1500);
  const lesson = await tab.evaluate(() => Module.canvas.getBoundingClientRect().toJSON());
  await tab.touchscreen.tap(lesson.left + lesson.width / 2, lesson.top + lesson.height / 2 + (433 * lesson.width) / 1242);
  await framesPass(tab, 30);
  await setHidden(tab, true);
  check(await tab.evaluate(() => Module.bubblewallPausedOnHide === true), "a hidden page pauses the level");
  await setHidden(tab, false);
  await framesPass(tab, 30);
  await screenshot(tab, "paused.png", "the game scene paused after the page was hidden");

  // Held sideways, the page asks to turn the phone and the game waits.
  await tab.setViewportSize({ width: 844, height: 390 });
  await tab.waitForTimeout(300);
  const turn = await tab.evaluate(() => getComputedStyle(document.getElementById("turn")).display);
  check(turn !== "none", "a phone held sideways shows the 'turn your phone' screen");
  await tab.screenshot({ path: join(shotDir, "landscape.png") });
  console.log("landscape.png: the turn screen");
  const before = await tab.evaluate(() => Module.bubblewallFrames);
  await tab.waitForTimeout(500);
  check((await tab.evaluate(() => Module.bubblewallFrames)) === before, "the game waits while the phone is sideways");
  await tab.setViewportSize({ width: 390, height: 844 });
  await framesPass(tab, 10);
  check((await tab.evaluate(() => Module.bubblewallScene)) === kGameScene, "turned upright again, the game goes on");

  // A lost context (as phones drop it in the background) comes back and the game draws again.
  await tab.evaluate(() => {
    window.loseContext = Module.canvas.getContext("webgl").getExtension("WEBGL_lose_context");
    window.loseContext.loseContext();
  });
  await tab.waitForTimeout(300);
  await tab.evaluate(() => window.loseContext.restoreContext());
  await framesPass(tab, 30);
  await screenshot(tab, "restored.png", "the game scene after the context came back");
  await context.close();
}

/// A phone with a notch and a home bar: the page's safe-area insets (emulated through the browser's
/// own protocol) keep the canvas, its drawing buffer and the game's taps inside the safe area.
async function notchedPhone(browser, origin) {
  const { context, tab } = await newTab(browser, { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
    isMobile: true, hasTouch: true });
  const cdp = await context.newCDPSession(tab);
  const insets = { top: 47, bottom: 34, left: 0, right: 0 };
  const emulated = await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets }).then(() => true, (e) => e.message);
  if (emulated !== true) {
    console.log(`skipped: this chromium cannot emulate safe-area insets (${emulated})`);
    await context.close();
    return;
  }
  await openGame(tab, origin + "/bubblewall.html");
  const r = await tab.evaluate(() => Module.canvas.getBoundingClientRect().toJSON());
  check(r.top === insets.top && r.left === 0 && r.width === 390 && r.height === 844 - insets.top - insets.bottom,
    `the canvas keeps inside the safe area (${r.left}, ${r.top}, ${r.width} x ${r.height})`);
  const buffer = await tab.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  check(buffer[0] === 780 && buffer[1] === 2 * r.height, `the drawing buffer follows the safe area (${buffer.join(" x ")})`);
  await screenshot(tab, "notched_title.png", "the title scene inside a phone's safe area");
  await clickPlay(tab, true);
  await framesPass(tab, 90);
  await screenshot(tab, "notched_play.png", "the game scene inside a phone's safe area");
  await context.close();
}

async function offline(browser, origin) {
  const { context, tab } = await newTab(browser, { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2 });
  await openGame(tab, origin + "/bubblewall.html");
  const worker = await tab.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    return registration.active ? registration.active.state : "none";
  });
  check(worker === "activated", "the service worker is active");
  const cached = await tab.evaluate(async () => {
    const names = await caches.keys();
    const cache = await caches.open(names.find((n) => n.startsWith("bubblewall-")));
    return { names, files: (await cache.keys()).map((r) => new URL(r.url).pathname) };
  });
  console.log("caches: " + JSON.stringify(cached));
  check(cached.files.some((f) => f.endsWith("bubblewall.wasm")), "the build's files are in the worker's cache");
  await context.setOffline(true);
  await openGame(tab, null, true);
  check(await tab.evaluate(() => navigator.serviceWorker.controller !== null), "with the network off the reload is served by the worker");
  await clickPlay(tab);
  await framesPass(tab, 60);
  await screenshot(tab, "offline.png", "the game scene loaded with the network off");
  await context.close();
}

/// Two tabs of the game and a save from a third: what each tab saves keeps what the others saved.
async function twoTabs(browser, origin) {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 }, deviceScaleFactor: 1 });
  // A tab in the background draws no frames: each is brought to the front to be played.
  const tabs = [];
  for (let i = 0; i < 2; ++i) {
    tabs.push(await context.newPage());
    watch(tabs[i]);
    await openGame(tabs[i], origin + "/bubblewall.html");
  }
  // Another tab's save, written behind both games' backs: levels 1 and 2 won, the in-order level 5,
  // music switched off, fewer coins.
  const other = "bubblewall-prefs 1\ni GoldCounter 750\ni LevelIndex 5\ns LevelPassed 0:True,1:True,\n" +
    "i state_0 1\n";
  await tabs[0].evaluate(([item, text]) => localStorage.setItem(item, text), [kStoreItem, other]);
  // The first game never hears of it (a tab gets no event for its own writes): its next save merges it in.
  // The second hears of it at once and starts the in-order level it names.
  for (const tab of tabs) {
    await tab.bringToFront();
    await framesPass(tab, 5);
    await clickPlay(tab);
  }
  await framesPass(tabs[1], 30);
  const saved = await tabs[1].evaluate((item) => localStorage.getItem(item), kStoreItem);
  const lines = saved.split("\n");
  console.log("merged save: " + JSON.stringify(lines.filter((l) => /LevelPassed|LevelIndex|state_0|GoldCounter/.test(l)).map((l) => l.slice(0, 40))));
  check(lines.some((l) => /^s LevelPassed 0:True,1:True,/.test(l)), "the levels another tab won stay won");
  check(lines.includes("i LevelIndex 5"), "the in-order level another tab reached does not go back");
  check(lines.includes("i state_0 1") && lines.includes("i GoldCounter 750"), "the switch and the coins follow the latest change");
  const levels = await Promise.all(tabs.map((tab) => tab.evaluate(() => Module.bubblewallScene)));
  check(levels.every((scene) => scene === kGameScene), "both tabs play on");
  await context.close();
}

/// A fresh page whose storage the init script `seed` prepares before the game's first start only.
async function seededTab(browser, origin, seed, arg) {
  const { context, tab } = await newTab(browser, { viewport: { width: 540, height: 960 }, deviceScaleFactor: 1 });
  await context.addInitScript(([source, value]) => {
    if (!sessionStorage.getItem("seeded")) {
      new Function("value", source)(value);
      sessionStorage.setItem("seeded", "1");
    }
  }, [seed, arg]);
  await openGame(tab, origin + "/bubblewall.html");
  return { context, tab };
}

const saveFailure = (tab) =>
  tab.waitForFunction(() => Module.bubblewallSaveFailure, null, { timeout: 5000 }).then(() => tab.evaluate(() => Module.bubblewallSaveFailure), () => "");

async function storageFaults(browser, origin) {
  const item = (tab, name) => tab.evaluate((n) => localStorage.getItem(n), name);
  // Characters past 255 (an older version's or a hand-made item): moved aside as they were.
  const odd = "€😀 not a store, \u00e9\u0000 and a lone \ud800 half";
  {
    const { context, tab } = await seededTab(browser, origin, "localStorage.setItem('bubblewall.prefs', value)", odd);
    check((await item(tab, kStoreItem + ".unreadable-1")) === odd, "an unreadable item is moved aside character for character");
    check((await item(tab, kStoreItem))?.startsWith("bubblewall-prefs 1\n"), "and the game saves in its place");
    await context.close();
  }
  // 3.1 million characters that are not a store: no room to copy them beside themselves.
  {
    const { context, tab } = await seededTab(browser, origin, "localStorage.setItem('bubblewall.prefs', 'x'.repeat(value))", 3100000);
    const why = await saveFailure(tab);
    check(/removed/.test(why), `an item too large to move aside is removed and the player told ("${why}")`);
    check((await item(tab, kStoreItem + ".unreadable-1")) === null && (await item(tab, kStoreItem + ".unreadable-1.part-1")) === null,
      "no piece of it is left behind");
    await clickPlay(tab);
    await framesPass(tab, 10);
    check((await item(tab, kStoreItem))?.startsWith("bubblewall-prefs 1\n"), "and saving goes on");
    await context.close();
  }
  // Another item fills the storage: every save is refused, and the game says so.
  {
    const fill = `let lo = 0, hi = 12000000;
      while (hi - lo > 256) {
        const mid = (lo + hi) >> 1;
        try { localStorage.setItem("filler", "x".repeat(mid)); lo = mid; } catch (e) { hi = mid; }
      }
      localStorage.setItem("filler", "x".repeat(lo));`;
    const { context, tab } = await seededTab(browser, origin, fill, 0);
    await clickPlay(tab);
    const why = await saveFailure(tab);
    check(/refused/.test(why), `with the storage full the game knows its saves fail ("${why}")`);
    await framesPass(tab, 10);
    await screenshot(tab, "save_failed.png", "the game scene with the save-failed notice");
    await context.close();
  }
}

/// The levels file at fault, each case in a fresh page without the service worker (so that every
/// request meets the fault): once, then the file comes; or every time. Every try after the first is
/// held back until PLAY was pressed.
async function levelsFaults(browser, origin) {
  const real = Buffer.from(await (await fetch(origin + "/bubblewall.levels", { headers: { "Accept-Encoding": "identity" } })).arrayBuffer());
  const otherBuild = Buffer.from(real);
  otherBuild[0] ^= 1;  // the same size, another hash
  const file = (body) => (route) => route.fulfill({ status: 200, contentType: "application/octet-stream", body });
  const cases = [
    { fault: "a network error", answer: (route) => route.abort("internetdisconnected"), once: true },
    { fault: "another build's file", answer: file(otherBuild), once: true },
    { fault: "a 404", answer: (route) => route.fulfill({ status: 404, body: "not found" }) },
    { fault: "a file cut short", answer: file(real.subarray(0, real.length >> 1)), refused: true },
  ];
  for (const c of cases) {
    const { context, tab } = await newTab(browser, { viewport: { width: 360, height: 640 }, deviceScaleFactor: 1,
      serviceWorkers: "block" });
    let asked = 0;  // requests for the levels
    let release;
    const held = new Promise((done) => { release = done; });
    let mended = false;
    await context.route("**/bubblewall.levels", async (route) => {
      ++asked;
      if (mended) return route.continue();
      if (asked > 1) await held;  // the tries after the first wait until PLAY was pressed
      return c.once && asked > 1 ? route.continue() : c.answer(route);
    });
    await openGame(tab, origin + "/bubblewall.html");
    await pressPlay(tab);
    await tab.waitForTimeout(500);
    check((await tab.evaluate(() => Module.bubblewallScene)) === kTitleScene, `${c.fault}: PLAY pressed while the levels are awaited waits`);
    release();
    if (c.once) {
      const started = await tab.waitForFunction((n) => Module.bubblewallScene === n, kGameScene, { timeout: 15000 })
        .then(() => true, () => false);
      check(started && asked === 2, `${c.fault} once: the levels are fetched again and the level starts (${asked} requests)`);
      await context.close();
      continue;
    }
    const message = await tab.waitForFunction(() => Module.bubblewallLevelsFailed, null, { timeout: 20000 })
      .then((h) => h.jsonValue(), () => "");
    const tries = asked;
    const frames = await tab.evaluate(() => Module.bubblewallFrames);
    await tab.waitForTimeout(1500);
    const shown = await tab.evaluate(() => getComputedStyle(document.getElementById("levels-failed")).display !== "none");
    check(shown && /reload the page/i.test(message) && tries > 1 && asked === tries,
      `${c.fault} every time: ${tries} tries, then the page says so ("${message.replace(/\n+/g, " ")}")`);
    check((await tab.evaluate(() => [Module.bubblewallScene, Module.bubblewallFrames])).join() === [kTitleScene, frames].join(),
      "no level started, and the game waits behind the message");
    await tab.screenshot({ path: join(shotDir, `levels_failed_${c.refused ? "refused" : "missing"}.png`) });
    mended = true;
    await Promise.all([tab.waitForEvent("load"), tab.click("#levels-failed button")]);
    await tab.waitForFunction(() => Module.bubblewallFrames > 30, null, { timeout: 60000 });
    await clickPlay(tab);
    await context.close();
  }
}

/// A levels file in the worker's cache that is not this build's (a cache filled while the site changed
/// builds, say): the game refuses it, the page fetches it past the cache, the level starts, and the
/// worker keeps the good copy, so a reload with the network off plays.
async function badCachedLevels(browser, origin) {
  const { context, tab } = await newTab(browser, { viewport: { width: 360, height: 640 }, deviceScaleFactor: 1 });
  await openGame(tab, origin + "/bubblewall.html");
  const cachedLevels = (flip) => tab.evaluate(async (flip) => {
    await navigator.serviceWorker.ready;
    const cache = await caches.open((await caches.keys()).find((n) => n.startsWith("bubblewall-")));
    const key = (await cache.keys()).find((r) => r.url.endsWith("/bubblewall.levels"));
    const bytes = new Uint8Array(await (await cache.match(key)).arrayBuffer());
    if (flip) {
      bytes[0] ^= 1;
      await cache.put(key, new Response(bytes, { headers: { "Content-Type": "application/octet-stream" } }));
    }
    return [bytes.length, bytes[0]];
  }, flip);
  const good = await cachedLevels(false);
  const bad = await cachedLevels(true);
  await openGame(tab, null, true);
  check(await tab.evaluate(() => navigator.serviceWorker.controller !== null), "the worker serves the page its cached levels");
  await clickPlay(tab);
  const now = await cachedLevels(false);
  check(bad.join() !== good.join() && now.join() === good.join(), "the refused cached copy was replaced by the network's");
  await context.setOffline(true);
  await openGame(tab, null, true);
  await clickPlay(tab);
  await context.close();
}

async function widePage(browser, origin) {
  const { context, tab } = await newTab(browser, { viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 });
  await openGame(tab, origin + "/bubblewall.html");
  await clickPlay(tab);
  await framesPass(tab, 30);
  await screenshot(tab, "wide.png", "the game scene on a wide page");
  await context.close();
}

// Level 227's board as it stood with 38 shots: 20 rows (`bubblewall-cli levels --code 227` of that catalogue).
const kLevel227 = "BW1-FAAmMYpjFMYpjFKYxjGMUpSlKYxilKUpSlKUpSlGMpSlKUoxlAAwAGAApSgMYBjAKUYAFAAoADGMAygKMAxjAAwAGAAZSlMYxjFKUBTGMYxigAAYylKMYAAGMZSjGMABjMYxjDGAYzGMYxhjMApTAMUoDGKUpjFKUxTGMUpTGMUpjDGMZjFAwiMMVg";
const kEditorScene = 3;

/// Board links on a 360 x 640 phone: `#board=` opens the editor on the board and rates it (the time to
/// the first figures and to the whole rating, and the game's work per frame meanwhile), `#play=`
/// followed in the same tab plays it, a fresh tab opens `#play=` straight into play, and a damaged
/// code opens the editor with the code's message.
async function boardLinks(browser, origin) {
  const phone = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 1 };
  let { context, tab } = await newTab(browser, phone);
  await tab.goto(origin + "/bubblewall.html#board=" + kLevel227);
  await tab.waitForFunction((n) => Module.bubblewallScene === n, kEditorScene, { timeout: 60000 });
  check((await tab.evaluate(() => Module.bubblewallLinkMessage)) === "", "a #board= link opens the editor");
  // The page keeps the last 600 frames' work: taken every quarter second, every frame of the rating counts.
  await tab.evaluate(() => { Module.bubblewallWorkMs.length = 0; });
  const work = [];
  let rated = false;
  for (const until = Date.now() + 60000; !rated && Date.now() < until;) {
    await tab.waitForTimeout(250);
    work.push(...(await tab.evaluate(() => Module.bubblewallWorkMs.splice(0))));
    rated = await tab.evaluate(() => Module.bubblewallRating?.completeMs !== undefined);
  }
  const rating = await tab.evaluate(() => Module.bubblewallRating);
  const sorted = [...work].sort((a, b) => a - b);
  const p95 = sorted[Math.min(sorted.length - 1, Math.floor(0.95 * sorted.length))];
  console.log(`rating of a 20-row board (level 227): first figures ${((rating.firstMs - rating.startMs) / 1000).toFixed(2)} s,` +
    ` whole ${rated ? ((rating.completeMs - rating.startMs) / 1000).toFixed(2) + " s" : "not within 60 s"} (${rating.done}/${rating.total} games);` +
    ` work per frame meanwhile ${summary(work)} ms, p95 ${p95?.toFixed(1)} ms (${work.length} frames)`);
  check(rated, "the linked board's rating completes in the browser");
  await screenshot(tab, "link_board.png", "the linked board in the editor");
  await tab.evaluate((code) => { location.hash = "play=" + code; }, kLevel227);
  const played = await tab.waitForFunction((n) => Module.bubblewallScene === n, kGameScene, { timeout: 20000 })
    .then(() => true, () => false);
  check(played, "a #play= link followed in the same tab plays the board");
  await context.close();

  ({ context, tab } = await newTab(browser, phone));
  await tab.goto(origin + "/bubblewall.html#play=" + kLevel227);
  const straight = await tab.waitForFunction((n) => Module.bubblewallScene === n, kGameScene, { timeout: 60000 })
    .then(() => true, () => false);
  check(straight, "a #play= link opens straight into play");
  await framesPass(tab, 120);
  await screenshot(tab, "link_play.png", "the linked board in play");
  await context.close();

  ({ context, tab } = await newTab(browser, phone));
  const damaged = kLevel227.slice(0, 20) + (kLevel227[20] === "A" ? "B" : "A") + kLevel227.slice(21);
  await tab.goto(origin + "/bubblewall.html#board=" + damaged);
  await tab.waitForFunction((n) => Module.bubblewallScene === n, kEditorScene, { timeout: 60000 });
  const message = await tab.evaluate(() => Module.bubblewallLinkMessage);
  check(/damaged/.test(message), `a damaged link opens the editor with the code's message ("${message}")`);
  await framesPass(tab, 30);
  await screenshot(tab, "link_damaged.png", "the damaged link's message in the editor");

  // The code panel is open with the message: "Copy code" copies the editor's board, and a paste on
  // the page opens the board pasted.
  const r = await tab.evaluate(() => Module.canvas.getBoundingClientRect().toJSON());
  const unit = Math.min(r.width / 1242, r.height / 2208);
  await tab.mouse.click(r.left + r.width / 2 - 360 * unit, r.top + r.height / 2 - 40 * unit);  // Copy code
  const copied = await tab.waitForFunction(() => Module.bubblewallCopied, null, { timeout: 10000 })
    .then((h) => h.jsonValue(), () => "");
  check(/^BW1-[A-Za-z0-9_-]+$/.test(copied), `"Copy code" copies the board's code (${copied.slice(0, 24)}...)`);
  await tab.evaluate((code) => {
    const data = new DataTransfer();
    data.setData("text/plain", code);
    document.dispatchEvent(new ClipboardEvent("paste", { clipboardData: data, bubbles: true, cancelable: true }));
  }, kLevel227);
  const pasted = await tab.waitForFunction(() => Module.bubblewallEditorBoard?.rows === 20, null, { timeout: 10000 })
    .then(() => true, () => false);
  check(pasted, "a code pasted on the page opens its board in the editor");
  await context.close();
}

/// The first visit of a 390 x 844 phone at ratio 3 in a fresh browser: bytes the page transferred
/// (the service worker's own requests included) and milliseconds to the first frame; then the game's
/// own work per frame (Module.bubblewallWorkMs) over two seconds of the title scene.
async function measure(browser, origin) {
  const { context, tab } = await newTab(browser, { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3 });
  let bytes = 0;
  const cdp = await context.newCDPSession(tab);
  await cdp.send("Network.enable");
  cdp.on("Network.loadingFinished", (e) => { bytes += e.encodedDataLength; });
  await tab.goto(origin + "/bubblewall.html");
  await tab.waitForFunction(() => Module.bubblewallFrames > 0, null, { timeout: 60000 });
  const firstFrameMs = await tab.evaluate(() => Module.bubblewallFirstFrameMs ?? performance.now());
  await tab.waitForTimeout(2000);
  const work = await tab.evaluate(() => Module.bubblewallWorkMs ?? []);
  await context.close();
  return { bytes, firstFrameMs, work };
}

/// The game's own work per frame on the fullest board (level 648, 561 bubbles) on a 390 x 844 phone at
/// ratio 3: two seconds with the board at rest, then two seconds of aiming with the guide line.
async function fullestBoard(browser, origin) {
  const { context, tab } = await newTab(browser, { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3 });
  await context.addInitScript((item) => {
    if (!localStorage.getItem(item)) localStorage.setItem(item, "bubblewall-prefs 1\ni LevelIndex 648\n");
  }, kStoreItem);
  await openGame(tab, origin + "/bubblewall.html");
  await clickPlay(tab);
  await framesPass(tab, 240);  // the board slides in
  const workSince = async (ms) => {
    await tab.evaluate(() => { Module.bubblewallWorkMs.length = 0; });
    await tab.waitForTimeout(ms);
    return tab.evaluate(() => [...Module.bubblewallWorkMs]);
  };
  const atRest = await workSince(2000);
  const r = await tab.evaluate(() => Module.canvas.getBoundingClientRect().toJSON());
  const x = r.left + r.width / 2, y = r.top + r.height * 0.55;
  await tab.mouse.move(x, y);
  await tab.mouse.down();
  const aimingPromise = workSince(2000);
  for (let i = 0; i < 40; ++i) {
    await tab.mouse.move(x + 120 * Math.sin(i / 6), y);
    await tab.waitForTimeout(40);
  }
  const aiming = await aimingPromise;
  await screenshot(tab, "fullest_board_aiming.png", "the fullest board while aiming");
  await tab.mouse.move(r.left + 5, r.top + r.height - 5);  // let go below the launcher: no shot
  await tab.mouse.up();
  console.log(`fullest board (level 648): work per frame at rest ${summary(atRest)} ms (${atRest.length} frames);` +
    ` aiming ${summary(aiming)} ms (${aiming.length} frames)`);
  await context.close();
}

function summary(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const pick = (f) => sorted[Math.min(sorted.length - 1, Math.floor(f * sorted.length))];
  return sorted.length ? `min ${sorted[0].toFixed(1)} / median ${pick(0.5).toFixed(1)} / max ${sorted[sorted.length - 1].toFixed(1)}` : "n/a";
}

async function report(browser, label, origin, runs) {
  const results = [];
  for (let i = 0; i < runs; ++i) results.push(await measure(browser, origin));
  const work = results.flatMap((r) => r.work);
  console.log(`${label}: first load ${summary(results.map((r) => r.bytes / 1024))} KB; first frame ${summary(results.map((r) => r.firstFrameMs))} ms;` +
    ` work per frame ${summary(work)} ms (${work.length} frames)`);
  return results;
}

/// The server sends the game's files, typed and compressed, and nothing else of the folder.
async function serverChecks(origin) {
  const wasm = await fetch(origin + "/bubblewall.wasm", { headers: { "Accept-Encoding": "br, gzip" } });
  check(wasm.headers.get("content-type") === "application/wasm" && wasm.headers.get("content-encoding") === "br",
    "the .wasm is sent brotli-compressed as application/wasm");
  const gzip = await fetch(origin + "/bubblewall.js", { headers: { "Accept-Encoding": "gzip" } });
  check(gzip.headers.get("content-encoding") === "gzip", "the .js is sent gzip-compressed to a browser without brotli");
  for (const path of ["/CMakeCache.txt", "/build.ninja", "/..%2fCMakeLists.txt", "/icons/../CMakeCache.txt"]) {
    const response = await fetch(origin + path);
    check(response.status === 404, `${path} is not served (${response.status})`);
  }
}

async function main() {
  const server = await serve(buildDir);
  const other = compareDir ? await serve(compareDir) : null;
  const runningAsRoot = process.getuid?.() === 0;
  const browser = await chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    chromiumSandbox: !runningAsRoot,  // root cannot use chromium's sandbox
    args: [
      "--use-angle=swiftshader",  // WebGL on the CPU: a headless machine has no GPU
      "--enable-unsafe-swiftshader",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--no-first-run",
    ],
  });
  try {
    mkdirSync(shotDir, { recursive: true });
    const origin = server.origin;
    await serverChecks(origin);
    await phonePage(browser, origin);
    await tallPhone(browser, origin);
    await notchedPhone(browser, origin);
    await offline(browser, origin);
    await twoTabs(browser, origin);
    await storageFaults(browser, origin);
    await widePage(browser, origin);
    await levelsFaults(browser, origin);
    await badCachedLevels(browser, origin);
    await fullestBoard(browser, origin);
    await boardLinks(browser, origin);
    const runs = compareDir ? 5 : 3;
    const results = await report(browser, "this build", origin, runs);
    if (other) await report(browser, "compared build", other.origin, runs);
    const best = Math.min(...results.map((r) => r.bytes));
    check(best <= 450 * 1024, `the first load transfers at most 450 KB (${Math.round(best / 1024)} KB)`);
    check(errors.length === 0, "no uncaught errors on the pages" + (errors.length ? ": " + errors.join("; ") : ""));
    console.log("screenshots: " + shotDir);
  } finally {
    await browser.close();
    server.stop();
    other?.stop();
  }
}

main().catch((error) => {
  console.error("FAILED: " + error.message);
  process.exit(1);
});
