// The page around the game: the download progress, message boxes, full
// screen, and starting the sound on the first click as browsers require.
"use strict";

// The page's own words, in Japanese or English by the browser's language, and
// for taps where the screen is a touch screen.
const WORDS = {
  en: {
    help: "A lakeside fishing adventure. Click the field's question marks to read what " +
      "happens there, click the text to turn its pages, and follow the links. The wheel up or " +
      "PageUp shows the pages read so far, Ctrl held or Tab skips what was read before, A " +
      "reads on by itself, H or the middle button hides the text. Escape, a right click or " +
      "the ≡ mark in the bottom left corner opens the game menu (settings, back to the title).",
    helpTouch: "A lakeside fishing adventure. Tap the field's question marks to read what " +
      "happens there, tap the text to turn its pages, tap the links, and drag up and down " +
      "to reel. The ≡ mark in the bottom left corner opens the game menu (settings, back to " +
      "the title).",
    helpPad: "A lakeside fishing adventure. On the pad, the left stick or the d-pad " +
      "moves the pointer (in the field the d-pad jumps from one question mark to the next), A " +
      "clicks and turns the pages, B or START opens the game menu and goes back in it. LB shows " +
      "the pages read so far, RB held skips what was read before, X reads on by itself, Y hides " +
      "the text, and the stick's up and down strokes reel.",
    fullscreen: "Full screen",
    exportFiles: "Export my files",
    importFiles: "Import files",
    storageNote: "This browser may clear your game after a while: export your files to keep them.",
    importRefused: "Not imported",
    notOurFile: "This file is not an export of Pelmora's files; nothing was changed.",
    noStorage: "This browser keeps nothing for this page, so nothing can be imported.",
    licence: "Font licence",
    turn: "Turn the device on its side to play.",
    showHelp: "Help",
    downloading: "Downloading the game data…",
    unpacking: "Unpacking the game data…",
    dataFailed: (why) => "The game data could not be downloaded (" + why + ").",
    codeFailed: (why) => "The game could not be downloaded (" + why + ").",
    storyEnded: "The story has ended.",
    playAgain: "Play again",
    gameStopped: "The game stopped",
    gameStoppedText: (what) => "The game stopped on an error: " + what + "\n\nIf it stops " +
      "again at every start, one of your files may be the cause: set them aside (they are " +
      "kept, renamed) and the game starts afresh.",
    setAsideAndRestart: "Set my files aside and start again",
    startAgain: "Start again",
  },
  ja: {
    help: "湖畔の釣りアドベンチャー。フィールドの「？」をクリックすると出来事が読めます。" +
      "文章はクリックで次のページへ、リンクを選んで進みます。ホイールを上へ回すかPageUpで読んだページを振り返り、" +
      "Ctrlを押したままかTabで既読の文章をスキップ、Aで自動で読み進め、Hか中ボタンで文章を隠します。" +
      "Escキー、右クリック、または左下の≡でゲームメニュー（設定、タイトルへ戻る）を開きます。",
    helpTouch: "湖畔の釣りアドベンチャー。フィールドの「？」をタップすると出来事が読めます。" +
      "文章はタップで次のページへ、リンクをタップして進みます。上下にドラッグしてリールを巻きます。" +
      "左下の≡でゲームメニュー（設定、タイトルへ戻る）を開きます。",
    helpPad: "湖畔の釣りアドベンチャー。ゲームパッドでは左スティックか十字キーでポインターを動かし、" +
      "フィールドでは十字キーで「？」から「？」へ移ります。Aでクリックして次のページへ、BかSTARTで" +
      "ゲームメニューを開いて戻ります。LBで読んだページを振り返り、RBを押したままで既読の文章をスキップ、" +
      "Xで自動で読み進め、Yで文章を隠します。スティックを上下に動かしてリールを巻きます。",
    fullscreen: "全画面",
    exportFiles: "データを書き出す",
    importFiles: "データを読み込む",
    storageNote: "このブラウザはしばらくするとゲームの記録を消すことがあります。書き出して保管してください。",
    importRefused: "読み込めませんでした",
    notOurFile: "このファイルはPelmoraのデータの書き出しではありません。何も変更していません。",
    noStorage: "このブラウザはこのページの記録を保存しないため、読み込めません。",
    licence: "フォントのライセンス",
    turn: "端末を横向きにして遊んでください。",
    showHelp: "ヘルプ",
    downloading: "ゲームのデータをダウンロードしています…",
    unpacking: "ゲームのデータを展開しています…",
    dataFailed: (why) => "ゲームのデータをダウンロードできませんでした（" + why + "）。",
    codeFailed: (why) => "ゲームをダウンロードできませんでした（" + why + "）。",
    storyEnded: "物語はおしまいです。",
    playAgain: "もう一度遊ぶ",
    gameStopped: "ゲームが止まりました",
    gameStoppedText: (what) => "エラーでゲームが止まりました：" + what + "\n\n" +
      "始めるたびに止まるときは、データのどれかが原因かもしれません。データを脇へ移すと" +
      "（名前を変えて残します）、ゲームは最初から始まります。",
    setAsideAndRestart: "データを脇へ移して始め直す",
    startAgain: "始め直す",
  },
};
const words = (navigator.language || "en").toLowerCase().startsWith("ja") ? WORDS.ja : WORDS.en;
const touchScreen = matchMedia("(pointer: coarse)").matches;
document.documentElement.lang = words === WORDS.ja ? "ja" : "en";

const loading = document.getElementById("loading");
const statusLine = document.getElementById("status");
const progress = document.getElementById("progress");
const messages = document.getElementById("messages");
const canvas = document.getElementById("canvas");

function showFailure(text) {
  loading.classList.remove("done");
  loading.classList.add("failed");
  statusLine.textContent = text;
  progress.hidden = true;
}

function button(label, action) {
  const b = document.createElement("button");
  b.type = "button";
  b.textContent = label;
  b.addEventListener("click", action);
  return b;
}

// After the ending the canvas stands still: the page offers the next start,
// whose title begins a new stay.
function offerNewStart() {
  showFailure(words.storyEnded);
  // The finished game's save was just put away; the reload waits until the
  // browser's storage has it.
  const again = button(words.playAgain, () => Module.FS.syncfs(false, () => location.reload()));
  again.id = "play-again";
  loading.append(again);
  again.focus();
}

// A box over the game with its buttons in the box's .buttons.
function messageBox(caption, text) {
  const box = document.createElement("div");
  box.className = "message-box";
  box.setAttribute("role", "alertdialog");
  const title = document.createElement("h2");
  title.textContent = caption;
  const body = document.createElement("p");
  body.textContent = text;
  const buttons = document.createElement("div");
  buttons.className = "buttons";
  box.append(title, body, buttons);
  messages.append(box);
  return box;
}

function showMessageBox(caption, text) {
  const box = messageBox(caption, text);
  box.querySelector(".buttons").append(button("OK", () => { box.remove(); canvas.focus(); }));
}

// Frame statistics for whoever measures the page (the browser tests, the
// benchmark). sceneStartMs is when the scene now shown began: for the title,
// which stands over the held field, when the player could first click it.
const frameStats = { scene: -1, sceneStartMs: null, frames: 0, firstFieldFrameMs: null,
  fieldFrames: 0, fieldFrameMs: 0, reeling: false, reelStrokes: 0 };

// The player's own files (autosave, settings) live in the browser's storage:
// IndexedDB behind the folder SAVE_FOLDER, read before the game starts and
// written back as soon as the game has written a file (its last step is
// always a rename into the folder) and when the page is left. A browser that
// refuses the storage (a private window, a policy) leaves the folder in memory
// only, and the game tells the player that nothing can be saved.
const SAVE_FOLDER = "/save";

// Why the browser's storage cannot be used, or null when it can.
async function storageRefusal() {
  try {
    if (typeof indexedDB === "undefined" || !indexedDB) return "the browser has no storage for pages";
    await new Promise((resolve, reject) => {
      const request = indexedDB.open(SAVE_FOLDER);
      request.onsuccess = () => { request.result.close(); resolve(); };
      request.onerror = (event) => { event.preventDefault(); reject(request.error); };
      request.onblocked = resolve;
    });
    return null;
  } catch (error) {
    const why = error ? (error.name ? error.name + ": " + error.message : String(error)) : "";
    return "the browser refuses this page its storage" + (why ? ": " + why : "");
  }
}

let storageMounted = false;
function mountSaveFolder() {
  const fs = Module.FS;
  fs.mkdir(SAVE_FOLDER);
  Module.addRunDependency("save-folder");
  storageRefusal().then((refusal) => {
    if (refusal) {
      Module.storageRefused = refusal;
      console.warn(refusal);
      Module.removeRunDependency("save-folder");
      return;
    }
    fs.mount(fs.filesystems.IDBFS, {}, SAVE_FOLDER);
    fs.syncfs(true, (error) => {
      if (error) console.warn("the saved game could not be read from the browser's storage", error);
      storageMounted = true;
      storeAfterEachRename(fs);
      Module.removeRunDependency("save-folder");
    });
  });
}

// Every file the game writes ends with a rename into the folder.
function storeAfterEachRename(fs) {
  const rename = fs.rename;
  fs.rename = function (from, to) {
    const result = rename.apply(this, arguments);
    if (String(to).startsWith(SAVE_FOLDER + "/")) {
      askToKeepStorage();
      storeSaveFolder();
    }
    return result;
  };
}

// At the first save the page asks the browser to keep its storage, which some
// browsers otherwise clear after a while without a visit.
let keepAsked = false;
function askToKeepStorage() {
  if (keepAsked || !navigator.storage || !navigator.storage.persist) return;
  keepAsked = true;
  navigator.storage.persist().then((kept) => {
    Module.storageKept = kept;
    if (!kept) showStorageNote();
  });
}

// One store at a time; a change during a store is stored right after it.
let storing = false;
let storeAgain = false;
const storedWaiters = [];
function storeSaveFolder(then) {
  if (then) storedWaiters.push(then);
  if (!storageMounted) {
    storedWaiters.splice(0).forEach((f) => f());
    return;
  }
  if (storing) {
    storeAgain = true;
    return;
  }
  storing = true;
  Module.FS.syncfs(false, (error) => {
    storing = false;
    if (error) console.warn("the game could not be saved in the browser's storage", error);
    if (storeAgain) {
      storeAgain = false;
      storeSaveFolder();
      return;
    }
    storedWaiters.splice(0).forEach((f) => f());
  });
}
window.addEventListener("pagehide", () => storeSaveFolder());
document.addEventListener("visibilitychange", () => {
  if (document.visibilityState === "hidden") storeSaveFolder();
});

// A file set aside keeps the player's bytes under a name the game never
// opens: NAME.bad, or NAME.bad-2, ... as the game itself names a bad save.
const SET_ASIDE = /\.bad(-\d+)?$/;
function setPlayerFilesAside() {
  const fs = Module.FS;
  const kept = [];
  for (const name of fs.readdir(SAVE_FOLDER)) {
    const path = SAVE_FOLDER + "/" + name;
    if (SET_ASIDE.test(name) || !fs.isFile(fs.stat(path).mode)) continue;
    let aside = path + ".bad";
    for (let n = 2; fs.analyzePath(aside).exists; ++n) aside = path + ".bad-" + n;
    fs.rename(path, aside);
    kept.push(aside.slice(SAVE_FOLDER.length + 1));
  }
  return kept;
}

// The game stopped on a fault: the page says so, and offers to start again
// with the player's files set aside (a file that makes every start fail would
// otherwise stop the page at every visit).
let crashed = false;
function gameCrashed(what) {
  if (crashed) return;
  crashed = true;
  console.error("the game stopped: " + what);
  const box = messageBox(words.gameStopped, words.gameStoppedText(what));
  box.classList.add("crash");
  const again = button(words.setAsideAndRestart, () => {
    const kept = setPlayerFilesAside();
    console.log("set aside: " + kept.join(", "));
    storeSaveFolder(() => location.reload());
  });
  const reload = button(words.startAgain, () => location.reload());
  box.querySelector(".buttons").replaceChildren(again, reload);
}
window.addEventListener("error", (event) => {
  if (window.Module && Module.calledRun) gameCrashed(event.message || String(event.error));
});
window.addEventListener("unhandledrejection", (event) => {
  if (window.Module && Module.calledRun) gameCrashed(String(event.reason));
});

var Module = {
  canvas,
  preRun: [mountSaveFolder, writeArchive],
  // The game's code, compiled while the data came (compileGameCode).
  instantiateWasm(imports, receiveInstance) {
    gameCode.then((code) => WebAssembly.instantiate(code, imports))
      .then((instance) => receiveInstance(instance))
      .catch((error) => showFailure(words.codeFailed(error.message)));
    return {};
  },
  // The data package, fetched and unpacked by the page before the game's script runs.
  getPreloadedPackage() {
    const data = gamePackage;
    gamePackage = null;
    return data;
  },
  setStatus(text) { if (text) statusLine.textContent = text; },
  monitorRunDependencies(left) {
    if (left === 0) loading.classList.add("done");
  },
  print(text) { console.log(text); },
  printErr(text) { console.warn(text); },
  onAbort(what) { gameCrashed(String(what)); },
  showMessageBox,
  gameCrashed,
  gameEnded: offerNewStart,
  // After each frame: its scene, whether it is the field, the reel, the frame's time.
  onGameFrame(frame) {
    if (frame.scene !== frameStats.scene) frameStats.sceneStartMs = performance.now();
    frameStats.scene = frame.scene;
    frameStats.frames += 1;
    frameStats.reeling = !!frame.reeling;
    frameStats.reelStrokes = frame.reelStrokes;
    frameStats.reelGoingUp = !!frame.reelGoingUp;
    frameStats.day = frame.day;
    frameStats.dayPhase = frame.dayPhase;
    showHelp(!!frame.lastInputFromPad);
    if (!frame.inField) return;
    if (frameStats.firstFieldFrameMs === null) {
      frameStats.firstFieldFrameMs = performance.now();
      downloadLateFiles();
    }
    frameStats.fieldFrames += 1;
    frameStats.fieldFrameMs += frame.ms;
  },
  frameStats,
};

// The game data comes in two gzip-compressed files a plain static host can
// serve: the package of the loading picture, the sounds and the font, and the
// archive in its compact form (see "vazpack compact"), a tenth of VAZ.dat
// compressed. The game's script starts once both are unpacked.
const DATA_PACKAGE = "pelmora.data.gz";
const COMPACT_ARCHIVE = "VAZ.compact.gz";
// The names of the data files that come after the first field frame.
const LATE_FILES = "late-files.json";
let gamePackage = null;
let gameArchive = null;

// Fetches the files side by side, moving the progress bar by their bytes together.
async function downloadAll(urls) {
  const responses = await Promise.all(urls.map((url) => fetch(url)));
  for (const [i, response] of responses.entries()) {
    if (!response.ok) throw new Error(urls[i] + ": " + response.status + " " + response.statusText);
  }
  const total = responses.reduce((sum, r) => sum + (Number(r.headers.get("Content-Length")) || 0), 0);
  let loaded = 0;
  return Promise.all(responses.map(async (response) => {
    const chunks = [];
    for (const reader = response.body.getReader(); ;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      loaded += value.byteLength;
      if (total) progress.value = loaded / total;
    }
    return new Blob(chunks);
  }));
}

// A host that already sent a file gzip-encoded leaves the browser to unpack it.
async function unpackGzip(blob) {
  const magic = new Uint8Array(await blob.slice(0, 2).arrayBuffer());
  if (magic[0] !== 0x1f || magic[1] !== 0x8b) return blob.arrayBuffer();
  return new Response(blob.stream().pipeThrough(new DecompressionStream("gzip"))).arrayBuffer();
}

// The compact archive is 256 stored words, one per byte value, then the plain
// stream: storing each plain byte as its value's word gives an archive that
// the game reads exactly as the one it was made from.
function rebuildArchive(compact) {
  const wordOfByte = new Uint32Array(compact, 0, 256);
  const plain = new Uint8Array(compact, 256 * 4);
  const stored = new Uint32Array(plain.length);
  for (let k = 0; k < plain.length; ++k) stored[k] = wordOfByte[plain[k]];
  return new Uint8Array(stored.buffer);
}

function writeArchive() {
  Module.FS.mkdirTree("/game");
  Module.FS.writeFile("/game/VAZ.dat", gameArchive);
  gameArchive = null;
}

// The game's code downloads and compiles beside the data rather than after
// it: the browser compiles WebAssembly as it arrives, while the data is still
// on its way.
const GAME_CODE = "pelmora.wasm";
const gameCode = compileGameCode();
gameCode.catch(() => {});  // reported when the game's script asks for it
async function compileGameCode() {
  const response = await fetch(GAME_CODE);
  if (!response.ok) throw new Error(GAME_CODE + ": " + response.status + " " + response.statusText);
  // Streaming compilation needs the host to name the type; any other host gets the whole file.
  if ((response.headers.get("Content-Type") || "").startsWith("application/wasm")) {
    return WebAssembly.compileStreaming(response);
  }
  return WebAssembly.compile(await response.arrayBuffer());
}

async function startGame() {
  statusLine.textContent = words.downloading;
  try {
    const lateFiles = fetch(LATE_FILES).then((r) => (r.ok ? r.json() : []));
    const [packed, compact] = await downloadAll([DATA_PACKAGE, COMPACT_ARCHIVE]);
    Module.lateFiles = await lateFiles;
    statusLine.textContent = words.unpacking;
    gamePackage = await unpackGzip(packed);
    gameArchive = rebuildArchive(await unpackGzip(compact));
  } catch (error) {
    showFailure(words.dataFailed(error.message));
    return;
  }
  const script = document.createElement("script");
  script.src = "pelmora.js";
  script.addEventListener("error", () => showFailure(words.codeFailed(script.src)));
  document.body.append(script);
}
startGame();

// The music and the larger sound effects, once the field is up; the game
// loads each as it settles (a failed one gives that file's own message).
const lateDownloads = { started: 0, settled: 0, failed: [] };
async function downloadLateFiles() {
  await offlineKeeper();
  for (const name of Module.lateFiles || []) {
    lateDownloads.started += 1;
    fetch(name)
      .then((response) => {
        if (!response.ok) throw new Error(response.status + " " + response.statusText);
        return response.arrayBuffer();
      })
      .then((bytes) => {
        Module.FS.mkdirTree("/game/" + name.slice(0, name.lastIndexOf("/")));
        Module.FS.writeFile("/game/" + name, new Uint8Array(bytes));
      })
      .catch((error) => {
        console.warn(name + " could not be downloaded: " + error.message);
        lateDownloads.failed.push(name);
      })
      .finally(() => {
        lateDownloads.settled += 1;
        if (!crashed) Module.ccall("pelmora_file_settled", null, ["string"], [name]);
      });
  }
}
Module.lateDownloads = lateDownloads;

function resumeSound() {
  const sdl = Module.SDL2;
  if (sdl && sdl.audioContext && sdl.audioContext.state === "suspended") sdl.audioContext.resume();
}
for (const kind of ["pointerdown", "keydown"]) {
  window.addEventListener(kind, resumeSound, { capture: true });
}

function toggleFullscreen() {
  if (document.fullscreenElement) {
    document.exitFullscreen();
  } else {
    document.getElementById("stage").requestFullscreen();
  }
  canvas.focus();
}
document.getElementById("fullscreen").addEventListener("click", toggleFullscreen);
// F11 fills the screen with the game rather than with the whole browser window;
// it is taken before the game sees it, as the game has no use for it.
window.addEventListener("keydown", (event) => {
  if (event.key !== "F11") return;
  event.preventDefault();
  event.stopPropagation();
  toggleFullscreen();
}, { capture: true });

// Installed or not, a second visit plays without the network (service-worker.js).
const keeper = "serviceWorker" in navigator
  ? navigator.serviceWorker.register("service-worker.js").catch((error) => {
    console.warn("the page cannot be kept for visits without the network: " + error.message);
  })
  : Promise.resolve();
const KEEPER_WAIT_MS = 10000;

// Resolves once the service worker serves the page, so that what the page
// fetches next is kept for the next visit; without one, at once; at the
// latest after a few seconds.
function offlineKeeper() {
  const serving = new Promise((resolve) => {
    if (!("serviceWorker" in navigator) || navigator.serviceWorker.controller) return resolve();
    navigator.serviceWorker.addEventListener("controllerchange", resolve, { once: true });
    keeper.then((registration) => { if (!registration) resolve(); });
  });
  return Promise.race([serving, new Promise((r) => setTimeout(r, KEEPER_WAIT_MS))]);
}

// The help line names the pad's buttons while the game says the player's last
// input came from a pad, as the game's own hints do, and the keys (or taps) again
// after a key, the mouse or a finger. Both texts take the same place, the other
// one unseen, so that the header keeps its height and the game's picture its place.
const helpTexts = [touchScreen ? words.helpTouch : words.help, words.helpPad].map((text) => {
  const span = document.createElement("span");
  span.textContent = text;
  return span;
});
document.getElementById("help").replaceChildren(...helpTexts);
function showHelp(padLast) {
  helpTexts[0].classList.toggle("unseen", padLast);
  helpTexts[1].classList.toggle("unseen", !padLast);
}
showHelp(false);
document.getElementById("fullscreen").textContent = words.fullscreen;
document.getElementById("licence").textContent = words.licence;
document.getElementById("turn-device").textContent = words.turn;
const headerToggle = document.getElementById("header-toggle");
headerToggle.setAttribute("aria-label", words.showHelp);
headerToggle.addEventListener("click", () => {
  const open = document.body.classList.toggle("header-open");
  headerToggle.setAttribute("aria-expanded", String(open));
  if (!open) canvas.focus();
});

// The player's files leave the browser as one download, and come back from
// one: a JSON object with a format line and each file of the save folder in
// base64. An import is checked whole before anything is written, then each
// file is written beside its place and renamed into it, the folder goes to
// the browser's storage, and the page starts again on the imported game.
const EXPORT_FORMAT = "Pelmora player files 1";
const EXPORT_NAME = "pelmora-files.json";
const PLAYER_FILE_NAME = /^[^./\\][^/\\]{0,199}$/;

function bytesToBase64(bytes) {
  let text = "";
  for (let k = 0; k < bytes.length; k += 0x8000) {
    text += String.fromCharCode.apply(null, bytes.subarray(k, k + 0x8000));
  }
  return btoa(text);
}

function exportPlayerFiles() {
  const fs = Module.FS;
  const files = {};
  for (const name of fs.readdir(SAVE_FOLDER)) {
    const path = SAVE_FOLDER + "/" + name;
    // The lock only says which copy of the game holds the folder now.
    if (PLAYER_FILE_NAME.test(name) && !name.endsWith(".lock") && fs.isFile(fs.stat(path).mode)) {
      files[name] = bytesToBase64(fs.readFile(path));
    }
  }
  return JSON.stringify({ format: EXPORT_FORMAT, files });
}

// The files an export holds, by name, or null when the text is no export of ours.
function exportedFiles(text) {
  let exported;
  try {
    exported = JSON.parse(text);
  } catch (error) {
    return null;
  }
  if (!exported || exported.format !== EXPORT_FORMAT || !exported.files ||
      typeof exported.files !== "object" || Array.isArray(exported.files)) return null;
  const files = new Map();
  for (const [name, data] of Object.entries(exported.files)) {
    if (!PLAYER_FILE_NAME.test(name) || typeof data !== "string") return null;
    try {
      files.set(name, Uint8Array.from(atob(data), (c) => c.charCodeAt(0)));
    } catch (error) {
      return null;
    }
  }
  return files.size ? files : null;
}

function importPlayerFiles(text) {
  const refuse = (why) => showMessageBox(words.importRefused, why);
  if (!storageMounted) return refuse(words.noStorage);
  const files = exportedFiles(text);
  if (!files) return refuse(words.notOurFile);
  if (Module.pauseMainLoop) Module.pauseMainLoop();
  const fs = Module.FS;
  for (const [name, bytes] of files) {
    const path = SAVE_FOLDER + "/" + name;
    fs.writeFile(path + ".importing", bytes);
    fs.rename(path + ".importing", path);
  }
  storeSaveFolder(() => location.reload());
}

function showStorageNote() {
  const note = document.getElementById("storage-note");
  note.textContent = words.storageNote;
  note.hidden = false;
}

const importFile = document.getElementById("import-file");
const exportButton = document.getElementById("export-files");
const importButton = document.getElementById("import-files");
exportButton.textContent = words.exportFiles;
importButton.textContent = words.importFiles;
exportButton.addEventListener("click", () => {
  if (!Module.FS) return;
  const link = document.createElement("a");
  link.href = URL.createObjectURL(new Blob([exportPlayerFiles()], { type: "application/json" }));
  link.download = EXPORT_NAME;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
});
importButton.addEventListener("click", () => importFile.click());
importFile.addEventListener("change", async () => {
  const file = importFile.files[0];
  importFile.value = "";
  if (file) importPlayerFiles(await file.text());
});
