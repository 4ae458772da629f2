// The start of the game in a browser, put before the compiled program (emcc --pre-js).
// Before main runs:
// - the command line: Module.arguments when the page sets them, else the page
//   address's ?args=... (words separated by spaces), e.g. ?args=--record%20/rec.txt;
// - the data tree is the preloaded package at /dat (FROSTLINE_DATA);
// - the saves ($XDG_DATA_HOME/frostline, so /saves/frostline) live in the browser's
//   persistent storage (IndexedDB), loaded here; the game stores them again after
//   every write (platform/files/kit_saved_files.cpp);
// - the end of the program: the game's Quit (the title menu's last item) calls exit(0),
//   which in a page throws out of the frame and leaves the runtime alive. A page cannot
//   close itself: the frame loop stops here and Module.onGameEnded (the page's) says so.
if (!Module['arguments'] && typeof location !== 'undefined') {
  const words = new URLSearchParams(location.search).get('args');
  if (words) Module['arguments'] = words.split(' ').filter(function (word) { return word !== ''; });
}
Module['preRun'] = [].concat(Module['preRun'] || []);
Module['preRun'].push(function () {
  ENV['FROSTLINE_DATA'] = '/dat';
  ENV['XDG_DATA_HOME'] = '/saves';
  FS.mkdir('/saves');
  FS.mount(IDBFS, {}, '/saves');
  addRunDependency('frostline-saves');
  FS.syncfs(true, function (error) {
    if (error) console.error('frostline: the saves could not be loaded', error);
    removeRunDependency('frostline-saves');
  });
});
Module['quit'] = function (status, toThrow) {
  if (toThrow instanceof ExitStatus) {
    _emscripten_cancel_main_loop();
    if (Module['onGameEnded']) Module['onGameEnded'](status);
  }
  throw toThrow;
};
