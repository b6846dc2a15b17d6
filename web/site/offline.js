// Keeps the game playable offline and installable: once the first frame is up (so the
// download of the game itself has the line to itself), sw.js is registered and caches this
// build. A browser that refuses it (storage blocked, private modes) plays online as before.
(function () {
  "use strict";

  var status = window.tiltyard || (window.tiltyard = {});

  function note(line) {
    if (status.logLine) status.logLine(line);
  }

  function register() {
    var workers;
    try {
      workers = navigator.serviceWorker; // throws where storage is refused
    } catch (e) {
      note("offline copy off: " + (e && e.name || e));
      return;
    }
    if (!workers) return note("offline copy off: no service workers here");
    workers.register("sw.js", { updateViaCache: "none" }).then(
      function () { note("offline copy on"); },
      function (e) { note("offline copy off: " + (e && e.message || e)); });
  }

  document.addEventListener("tiltyard:firstframe", register, { once: true });
})();
