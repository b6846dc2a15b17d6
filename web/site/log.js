// The game's log, kept in the page instead of the console: the last lines are in a ring that
// window.tiltyard.log() returns. With ?log=1 the console shows them and every publisher
// event, as a developer wants; problems (the game's standard error) always reach it.
(function () {
  "use strict";

  var status = window.tiltyard || (window.tiltyard = {});
  var kLines = 2000;
  var ring = new Array(kLines);
  var next = 0;
  var count = 0;
  var echo = new URLSearchParams(window.location.search).get("log") === "1";

  function keep(line) {
    ring[next] = line;
    next = (next + 1) % kLines;
    if (count < kLines) ++count;
  }

  // The lines kept, oldest first.
  status.log = function () {
    var start = (next - count + kLines) % kLines;
    var out = [];
    for (var i = 0; i < count; ++i) out.push(ring[(start + i) % kLines]);
    return out;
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
