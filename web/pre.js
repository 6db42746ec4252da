// Runs before the game starts: the browser's persistent storage (IndexedDB)
// mounted at /persist and read in before main(), the game's folders made in
// it, and the command line that points the game at them. Files the game
// writes there are copied back to IndexedDB after every save, every two seconds
// and whenever the page is hidden.
// The engine's worker threads load this file too: they have no page and skip it.
if (typeof document !== 'undefined') {
  // The window starts at the page's size, portrait or landscape as the desktop
  // game chooses from the window's shape.
  Module.arguments = ['--resources', '/res', '--data-dir', '/persist/data', '--card-dir', '/persist/card',
                      '--size', Math.max(320, window.innerWidth) + 'x' + Math.max(480, window.innerHeight)];
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir('/persist', 0o700);
    FS.mount(IDBFS, {}, '/persist');
    addRunDependency('zeroduz-storage');
    FS.syncfs(true, function (err) {
      if (err) console.error('zeroduz: stored files could not be read', err);
      ['/persist/data', '/persist/card'].forEach(function (dir) {
        try { FS.mkdir(dir, 0o700); } catch (e) { /* already there */ }
        FS.chmod(dir, 0o700);  // the game refuses a data folder others may write in
      });
      removeRunDependency('zeroduz-storage');
    });
  });

  // Copies the changed files to IndexedDB; a request that comes while a copy is
  // running is served by one more copy after it, so the last write always lands.
  Module.zeroduzPersist = (function () {
    var running = false, again = false;
    function run() {
      running = true;
      FS.syncfs(false, function (err) {
        if (err) console.error('zeroduz: files could not be stored', err);
        running = false;
        if (again) { again = false; run(); }
        else if (Module.onZeroduzStored) Module.onZeroduzStored();
      });
    }
    return function () { if (running) again = true; else run(); };
  })();
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') Module.zeroduzPersist();
  });
  // The puzzle database is written by SQLite, not through the game's file writes:
  // a copy every two seconds (of the files that changed only) keeps it too.
  setInterval(function () { if (Module.calledRun) Module.zeroduzPersist(); }, 2000);
}
