// Long run of two tabs of the web build on one storage: for ROUNDS rounds (default 200) the two tabs
// win levels and claim the chest in an order drawn from SEED (default 1), each tab playing from its
// own copy of the progress while the other saves. After every round the stored value must hold every
// level either tab won, with its stars; the level reached must never go back; and the star total must
// be the stars won less the stars claimed. Prints the figures; exits 1 at the first loss.
//
// Every level is played on a one-shot board (`globalThis.bubblewallLayout`, set before the game starts): a shot straight up clears it, a
// win (of one to three stars, by the score). Only the tab in front draws frames, so each action brings its tab to the front;
// the other tab's copy goes stale meanwhile and hears of the saves only through the storage event.
//
//   node web/race_tabs.mjs [BUILD_DIR] [ROUNDS] [SEED]   (needs web/test_browser.sh's driver installed)
// RACE_DEBUG=1 prints every win with the progress before and after it.
import { execFileSync, spawn } from "node:child_process";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

import { chromium } from "playwright-core";

const here = dirname(fileURLToPath(import.meta.url));
const buildDir = resolve(process.argv[2] ?? join(here, "..", "build", "web"));
const rounds = Number(process.argv[3] ?? 200);
const seed = Number(process.argv[4] ?? 1);
const kItem = "bubblewall.prefs";
const kGameScene = 1;
const kChestStars = 35;
const kBoard = "level 1 shots 20 rows 2\n1 1 1 1 1 1 1 1 1 1 1\n1 1 1 1 1 1 1 1 1 1 0\n";
// Past the lessons of the first levels, as a player well into the game.
const kStart = "bubblewall-prefs 1\ni LevelIndex 648\n";

/// A small seeded generator (mulberry32): the same seed, the same interleaving.
function random(state) {
  return () => {
    state = (state + 0x6d2b79f5) | 0;
    let t = Math.imul(state ^ (state >>> 15), 1 | state);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

/// Starts web/serve.py on a free port of 127.0.0.1; resolves to its origin and a stop function.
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

/// The stored progress as the figures the checks need: levels won with their stars, the level
/// reached and the star total.
function readProgress(text) {
  const line = (type, key) => (text ?? "").split("\n").find((l) => l.startsWith(`${type} ${key} `))?.slice(type.length + key.length + 2);
  const won = new Map();
  const stars = new Map();
  for (const entry of (line("s", "AdditionalIntData") ?? "").split(",")) {
    const [level, count] = entry.split(":");
    if (count !== undefined) stars.set(Number(level), Number(count));
  }
  for (const entry of (line("s", "LevelPassed") ?? "").split(",")) {
    const [level, passed] = entry.split(":");
    if (passed === "True") won.set(Number(level), stars.get(Number(level)) ?? 0);
  }
  return { won, levelIndex: Number(line("i", "LevelIndex") ?? 0), starTotal: Number(line("i", "StarTotal") ?? 0) };
}

const stored = async (tab) => readProgress(await tab.evaluate((item) => localStorage.getItem(item), kItem));

/// Page pixels of a point `x`, `y` units from the centre of the 1242 x 2208 canvas (y down).
async function at(tab, x, y) {
  const r = await tab.evaluate(() => Module.canvas.getBoundingClientRect().toJSON());
  const unit = Math.min(r.width / 1242, r.height / 2208);
  return { x: r.left + r.width / 2 + x * unit, y: r.top + r.height / 2 + y * unit };
}

async function front(tab) {
  await tab.bringToFront();
  const now = await tab.evaluate(() => Module.bubblewallFrames);
  await tab.waitForFunction((n) => Module.bubblewallFrames >= n, now + 3, { timeout: 30000 });
}

/// Polls the stored progress until `changed(before, now)` holds or `ms` pass; the last reading.
async function storedUntil(tab, before, changed, ms) {
  const end = Date.now() + ms;
  let now = await stored(tab);
  while (!changed(before, now) && Date.now() < end) {
    await tab.waitForTimeout(50);
    now = await stored(tab);
  }
  return now;
}

const differs = (a, b) => a.starTotal !== b.starTotal || a.levelIndex !== b.levelIndex || a.won.size !== b.won.size;

/// Polls until the stored progress has not changed for `quietMs`; the last reading.
async function settled(tab, quietMs) {
  let last = await stored(tab);
  let since = Date.now();
  while (Date.now() - since < quietMs) {
    await tab.waitForTimeout(100);
    const now = await stored(tab);
    if (differs(last, now) || [...now.won].some(([level, stars]) => last.won.get(level) !== stars)) {
      last = now;
      since = Date.now();
    }
  }
  return last;
}

/// One shot straight up at the level on screen, again until its win is stored (the board may still
/// be sliding in, or the win's pause still running); the progress before and once the win's saves
/// are done (the stars are counted in over the win's pause).
async function win(tab) {
  await front(tab);
  const before = await stored(tab);
  const aim = await at(tab, 0, -204);  // 900 units from the top, above the launcher
  for (let tries = 0; tries < 40; ++tries) {
    await tab.mouse.move(aim.x, aim.y);
    await tab.mouse.down();
    await tab.mouse.up();
    const after = await storedUntil(tab, before, differs, 1500);
    if (differs(before, after)) return { before, after: await settled(tab, 2500) };
  }
  throw new Error("a shot at the one-shot board won nothing in 40 tries");
}

/// Opens the chest and takes its 50 coins; the progress before and after (the same when the tab's own
/// copy shows fewer stars than the chest needs, and the chest only says so).
async function claim(tab) {
  await front(tab);
  const before = await stored(tab);
  const chest = await at(tab, 330, -1044);
  await tab.mouse.click(chest.x, chest.y);
  await tab.waitForTimeout(600);
  const get = await at(tab, -200, 200);
  await tab.mouse.click(get.x, get.y);
  const after = await storedUntil(tab, before, (a, b) => a.starTotal !== b.starTotal, 1500);
  return { before, after };
}

async function main() {
  const server = await serve(buildDir);
  const runningAsRoot = process.getuid?.() === 0;
  const browser = await chromium.launch({
    executablePath: execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim(),
    headless: true,
    chromiumSandbox: !runningAsRoot,
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-background-networking",
      "--disable-component-update", "--disable-sync", "--no-first-run"],
  });
  const figures = { rounds: 0, wins: 0, repeatWins: 0, claims: 0, claimsRefused: 0, losses: 0 };
  const errors = [];
  try {
    const context = await browser.newContext({ viewport: { width: 540, height: 960 }, deviceScaleFactor: 1 });
    await context.addInitScript(([item, start, board]) => {
      if (localStorage.getItem(item) === null) localStorage.setItem(item, start);
      globalThis.bubblewallLayout = board;
    }, [kItem, kStart, kBoard]);
    const url = `${server.origin}/bubblewall.html`;
    const tabs = [];
    for (let i = 0; i < 2; ++i) {
      const tab = await context.newPage();
      tab.on("pageerror", (e) => errors.push(e.message));
      tab.on("console", (m) => { if (m.type() === "error") console.log(`tab ${i + 1}: ${m.text()}`); });
      await tab.goto(url);
      await tab.waitForFunction(() => Module.bubblewallFrames > 30, null, { timeout: 60000 });
      tabs.push(tab);
    }
    for (const tab of tabs) {
      await front(tab);
      const play = await at(tab, 0, 400);
      await tab.mouse.click(play.x, play.y);
      await tab.waitForFunction((n) => Module.bubblewallScene === n, kGameScene, { timeout: 10000 });
    }

    const chance = random(seed);
    const best = new Map();  // every level either tab won, with its best stars
    let reached = 0;
    let starsWon = 0;
    let starsClaimed = 0;
    const check = (now, when) => {
      const lost = [];
      for (const [level, stars] of best) {
        if (!now.won.has(level)) lost.push(`level ${level} no longer won`);
        else if (now.won.get(level) < stars) lost.push(`level ${level} has ${now.won.get(level)} stars, not ${stars}`);
      }
      if (now.levelIndex < reached) lost.push(`the level reached went back from ${reached} to ${now.levelIndex}`);
      if (now.starTotal !== starsWon - starsClaimed) lost.push(`the star total is ${now.starTotal}, not ${starsWon} won - ${starsClaimed} claimed`);
      if (lost.length) {
        figures.losses += lost.length;
        throw new Error(`${when}: ${lost.join("; ")}`);
      }
    };
    for (let round = 1; round <= rounds; ++round) {
      // Each tab wins one or two levels, in an order drawn from the seed; a tab whose win left the
      // chest full may claim it at once, from the copy that win refreshed.
      const order = [0, 0, 1, 1].filter(() => chance() < 0.75).sort(() => chance() - 0.5);
      for (const t of order) {
        const { before, after } = await win(tabs[t]);
        if (process.env.RACE_DEBUG) console.log(`round ${round} tab ${t + 1}: stars ${before.starTotal} -> ${after.starTotal}, reached ${before.levelIndex} -> ${after.levelIndex}, won ${[...before.won]} -> ${[...after.won]}`);
        const newly = [...after.won.keys()].filter((level) => !before.won.has(level));
        if (newly.length === 0) ++figures.repeatWins;
        for (const level of after.won.keys()) best.set(level, Math.max(best.get(level) ?? 0, after.won.get(level)));
        // The stars this win earned: the only change to the total while the other tab is idle.
        const earned = after.starTotal - before.starTotal;
        if (earned < 1 || earned > 3) throw new Error(`round ${round}: a win moved the star total from ${before.starTotal} to ${after.starTotal}`);
        ++figures.wins;
        starsWon += earned;
        reached = Math.max(reached, after.levelIndex);
        if (after.starTotal >= kChestStars && chance() < 0.5) {
          const claimed = await claim(tabs[t]);
          if (claimed.after.starTotal === claimed.before.starTotal - kChestStars) {
            ++figures.claims;
            starsClaimed += kChestStars;
          } else if (claimed.after.starTotal === claimed.before.starTotal) {
            ++figures.claimsRefused;
          } else {
            throw new Error(`round ${round}: a claim moved the star total from ${claimed.before.starTotal} to ${claimed.after.starTotal}`);
          }
        }
      }
      // Let each tab's storage event land, then look at what both see.
      await tabs[0].waitForTimeout(100);
      for (const tab of tabs) check(await stored(tab), `round ${round}`);
      figures.rounds = round;
      if (round % 10 === 0) console.log(JSON.stringify(figures));
    }
    if (errors.length) throw new Error("uncaught errors on the pages: " + errors.join("; "));
  } finally {
    console.log(`rounds ${figures.rounds}, wins ${figures.wins} (${figures.repeatWins} of a level already won), ` +
      `claims ${figures.claims} (${figures.claimsRefused} shown as not yet full), losses ${figures.losses}`);
    await browser.close();
    server.stop();
  }
}

main().catch((error) => {
  console.error("FAILED: " + error.message);
  process.exit(1);
});
