// The browser's side of stored_files_web.cpp. One copy to IndexedDB at a time, after the
// frame that wrote (a document is written to a file of its own and then renamed, and the
// copy must see the folder after both); a write during a copy asks for one more after it,
// and a failed copy is tried once more before it is logged.
mergeInto(LibraryManager.library, {
  tavro_store_files: function () {
    const store = Module.tavroStore || (Module.tavroStore = { busy: false, again: false });
    if (store.busy) {
      store.again = true;
      return;
    }
    store.busy = true;
    const run = function (triesLeft) {
      store.again = false;
      FS.syncfs(false, function (error) {
        if (error && triesLeft > 0) return setTimeout(function () { run(triesLeft - 1); }, 100);
        if (error) out('[ERROR] The saved documents could not be stored in the browser: ' + error);
        if (store.again) return setTimeout(function () { run(1); }, 0);
        store.busy = false;
      });
    };
    setTimeout(function () { run(1); }, 0);
  },
});
