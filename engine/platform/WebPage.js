// Runs in the game's module (a --pre-js): the save folder and the page's lifecycle.
// - The save folder lives in IndexedDB (IDBFS): read back before main runs, copied there after
//   every save (Module.syncSaves, called by the game's saved listener).
// - A page that goes away does not wait for IndexedDB: transactions still open when it unloads
//   are dropped. So on pagehide, after the game has paused and saved, the save folder is also
//   written to localStorage, which is synchronous ("the stash"). At the next start a stash newer
//   than the folder's files replaces them; it is removed once IndexedDB holds everything again.
var saveFolder = "/save";
var stashKey = "engine-save-stash";

function newestFileTime(folder) {
  var newest = 0;
  FS.readdir(folder).forEach(function(name) {
    if (name !== "." && name !== "..") newest = Math.max(newest, FS.stat(folder + "/" + name).mtime.getTime());
  });
  return newest;
}

function stashSaveFolder() {
  var files = {};
  FS.readdir(saveFolder).forEach(function(name) {
    if (name === "." || name === "..") return;
    var bytes = FS.readFile(saveFolder + "/" + name);
    var text = "";
    for (var at = 0; at < bytes.length; at += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(at, at + 0x8000));
    files[name] = btoa(text);
  });
  try {
    localStorage.setItem(stashKey, JSON.stringify({time: Date.now(), files: files}));
  } catch (error) {
    console.error("Saved progress could not be kept for the next visit: " + error);
  }
}

// True when a stash newer than the save folder's files was written into it.
function restoreStash() {
  var stash = null;
  try {
    stash = JSON.parse(localStorage.getItem(stashKey));
  } catch (error) {
    console.error("Saved progress kept at the last visit cannot be read: " + error);
  }
  if (!stash || !stash.files || !(stash.time > newestFileTime(saveFolder))) return false;
  Object.keys(stash.files).forEach(function(name) {
    var text = atob(stash.files[name]);
    var bytes = new Uint8Array(text.length);
    for (var at = 0; at < text.length; ++at) bytes[at] = text.charCodeAt(at);
    FS.writeFile(saveFolder + "/" + name, bytes);
  });
  return true;
}

// One sync at a time; asked for during one, one more follows it. Module.savesSynced counts the
// completed ones, so a script can wait for one.
Module.syncSaves = function() {
  if (Module.savesSyncing) {
    Module.savesSyncAgain = true;
    return;
  }
  Module.savesSyncing = true;
  var done = function(error) {
    if (error) console.error("Saved progress could not be stored in the browser: " + error);
    if (Module.savesSyncAgain) {
      Module.savesSyncAgain = false;
      FS.syncfs(false, done);
      return;
    }
    Module.savesSyncing = false;
    if (!error) {
      try {
        localStorage.removeItem(stashKey);
      } catch (ignored) {
      }
    }
    Module.savesSynced = (Module.savesSynced || 0) + 1;
  };
  FS.syncfs(false, done);
};

Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
  FS.mkdir(saveFolder);
  FS.mount(IDBFS, {}, saveFolder);
  addRunDependency("saved-progress");
  FS.syncfs(true, function(error) {
    if (error) console.error("Saved progress could not be read from the browser: " + error);
    if (restoreStash()) Module.syncSaves();
    removeRunDependency("saved-progress");
  });
});

// pagehide: the page is put away for good, or into the browser's cache; pageshow from the cache
// brings it back. The run hears them as the app going to the background and coming back.
Module.listenToPageLifecycle = function() {
  window.addEventListener("pagehide", function() {
    Module._EnginePageHidden();
    stashSaveFolder();
  });
  window.addEventListener("pageshow", function(event) {
    if (event.persisted) Module._EnginePageShown();
  });
};

// The page state for scripts: {engine: {...}, game: {...}} (see engine/platform/WebPage.h).
Module.engineState = function() {
  return JSON.parse(UTF8ToString(Module._EngineState()));
};
