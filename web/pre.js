// Runs before the game starts: the browser's persistent storage (IndexedDB)
// mounted at /persist and read in before main(), the game's folders made in
// it, and the command line that points the game at them. Files the game
// writes there are copied back to IndexedDB after every save and whenever the
// page is hidden.
// The engine's worker threads load this file too: they have no page and skip it.
if (typeof document !== 'undefined') {
  // The window starts at the page's size, portrait or landscape as the desktop
  // game chooses from the window's shape.
  Module.arguments = ['--resources', '/res', '--data-dir', '/persist/data', '--card-dir', '/persist/card',
                      '--size', Math.max(320, window.innerWidth) + 'x' + Math.max(480, window.innerHeight)];
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir('/persist');
    FS.mount(IDBFS, {}, '/persist');
    addRunDependency('zeroduz-storage');
    FS.syncfs(true, function (err) {
      if (err) console.error('zeroduz: stored files could not be read', err);
      ['/persist/data', '/persist/card'].forEach(function (dir) {
        try { FS.mkdir(dir); } catch (e) { /* already there */ }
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
}
