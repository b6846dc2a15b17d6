// The phone's screen while the game is on it: full screen from the first tap (where the
// browser allows a page that), and kept awake while a level is being played. The game says
// when that is with a `tiltyard:play` event (detail: true in play, false on pause, on a panel
// or on the title); the browser itself drops the lock when the page is hidden.
(function () {
  "use strict";

  var status = window.tiltyard || (window.tiltyard = {});
  var root = document.documentElement;

  // An installed app is full screen already; a browser tab asks on the first tap.
  function fullScreenOnFirstTap() {
    if (!document.fullscreenEnabled || !root.requestFullscreen) return;
    if (window.matchMedia && matchMedia("(display-mode: fullscreen)").matches) return;
    function ask() {
      events.forEach(function (e) { document.removeEventListener(e, ask, true); });
      if (document.fullscreenElement) return;
      root.requestFullscreen({ navigationUI: "hide" }).catch(function (e) {
        if (status.logLine) status.logLine("no full screen: " + (e && e.message || e));
      });
    }
    var events = ["touchend", "mouseup", "keydown"];
    events.forEach(function (e) { document.addEventListener(e, ask, true); });
  }

  var inPlay = false;
  var lock = null; // the WakeLockSentinel while held
  var asking = false;

  function keepAwake() {
    if (lock || asking || !navigator.wakeLock || document.visibilityState !== "visible") return;
    asking = true;
    navigator.wakeLock.request("screen").then(function (sentinel) {
      asking = false;
      lock = sentinel;
      sentinel.addEventListener("release", function () { if (lock === sentinel) lock = null; });
      if (!inPlay) letSleep(); // the level ended while the browser was deciding
    }, function (e) {
      asking = false;
      if (status.logLine) status.logLine("screen may sleep: " + (e && e.message || e));
    });
  }

  function letSleep() {
    if (!lock) return;
    var held = lock;
    lock = null;
    held.release().catch(function () {});
  }

  // "held" while the screen is kept awake, "released" otherwise, "none" without the API.
  status.wakeLock = function () { return navigator.wakeLock ? (lock ? "held" : "released") : "none"; };

  document.addEventListener("tiltyard:play", function (e) {
    inPlay = !!e.detail;
    if (inPlay) keepAwake();
    else letSleep();
  });
  // A lock ends with the page hidden; a level still in play takes it again on return.
  document.addEventListener("visibilitychange", function () {
    if (inPlay && document.visibilityState === "visible") keepAwake();
  });

  fullScreenOnFirstTap();
})();
