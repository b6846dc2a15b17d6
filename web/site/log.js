// The game's log, kept in the page instead of the console: window.tiltyard.log() returns its
// last lines. The game keeps its own lines (status.gameLog, from the wasm); the page keeps
// its own and the game's other output here, each stamped with how many game lines came
// before it, so the two read back in the order they were written. With ?log=1 the console
// shows every line and publisher event, as a developer wants; problems (the game's standard
// error) always reach it.
(function () {
  "use strict";

  var status = window.tiltyard || (window.tiltyard = {});
  var kLines = 2000;
  var ring = new Array(kLines);
  var next = 0;
  var count = 0;
  var echo = new URLSearchParams(window.location.search).get("log") === "1";

  function gameCount() {
    return status.gameLog ? status.gameLog.count() : 0;
  }

  function keep(line) {
    ring[next] = { line: line, at: gameCount() };
    next = (next + 1) % kLines;
    if (count < kLines) ++count;
  }

  // The last lines, oldest first.
  status.log = function () {
    var game = status.gameLog;
    var total = gameCount();
    var g = Math.max(0, total - kLines);
    var out = [];
    function gameUpTo(end) {
      for (; g < end; ++g) {
        var line = game.line(g);
        if (line !== null) out.push(line);
      }
    }
    var start = (next - count + kLines) % kLines;
    for (var i = 0; i < count; ++i) {
      var mine = ring[(start + i) % kLines];
      gameUpTo(mine.at);
      out.push(mine.line);
    }
    gameUpTo(total);
    return out.slice(-kLines);
  };

  status.logLine = function (line) {
    keep(line);
    if (echo) console.log(line);
  };

  status.logProblem = function (line) {
    keep(line);
    console.warn(line);
  };

  if (echo) {
    document.addEventListener("tiltyard:event", function (e) {
      console.log(JSON.stringify(e.detail));
    });
  }
})();
