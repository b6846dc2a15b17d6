// The page around the game: loading bar, notices, and the Module settings that
// tiltyard.js reads when it starts. No inline script: the page's policy allows none.
(function () {
  "use strict";

  var status = window.tiltyard || (window.tiltyard = {});
  status.startMs = performance.now();

  var canvas = document.getElementById("canvas");
  var loading = document.getElementById("loading");
  var fill = document.getElementById("loading-fill");
  var text = document.getElementById("loading-text");
  var notice = document.getElementById("notice");

  function progress(fraction) {
    var pct = Math.max(0, Math.min(100, Math.round(fraction * 100)));
    fill.style.width = pct + "%";
    loading.setAttribute("aria-valuenow", String(pct));
  }

  function fail(message) {
    text.textContent = message;
    fill.style.width = "0";
    console.warn("tiltyard: " + message);
  }

  // A short message over the game (for example, after copying a link).
  var noticeTimer = 0;
  status.notice = function (message) {
    notice.textContent = message;
    notice.classList.add("shown");
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(function () { notice.classList.remove("shown"); }, 2500);
  };

  // The wasm's size as the build stamped it: a compressed download's Content-Length counts
  // the bytes on the wire, and the stream below counts them unpacked.
  function wasmBytes(response) {
    var stamped = document.querySelector('meta[name="tiltyard:wasm-bytes"]');
    var size = stamped ? Number(stamped.content) : 0;
    if (size > 0) return size;
    return response.headers.get("Content-Encoding") ? 0 : Number(response.headers.get("Content-Length"));
  }

  // Counts the bytes of the download as they arrive, and still compiles while downloading.
  function withProgress(response) {
    var total = wasmBytes(response) || 0;
    if (!response.body || !total) return response;
    var seen = 0;
    var reader = response.body.getReader();
    var body = new ReadableStream({
      pull: function (controller) {
        return reader.read().then(function (chunk) {
          if (chunk.done) {
            progress(1);
            controller.close();
            return;
          }
          seen += chunk.value.byteLength;
          progress(seen / total);
          controller.enqueue(chunk.value);
        });
      }
    });
    return new Response(body, { headers: { "Content-Type": "application/wasm" } });
  }

  function instantiate(imports, done) {
    fetch("tiltyard.wasm", { credentials: "same-origin" })
      .then(function (response) {
        if (!response.ok) throw new Error("download failed (" + response.status + ")");
        return WebAssembly.instantiateStreaming(withProgress(response), imports);
      })
      .then(function (result) { done(result.instance, result.module); })
      .catch(function (e) { fail("The game could not load: " + (e && e.message || e)); });
    return {};
  }

  document.addEventListener("tiltyard:firstframe", function () {
    progress(1);
    loading.classList.add("done");
  });

  // Gestures the game has no use for, outside the canvas too.
  function block(e) { e.preventDefault(); }
  document.addEventListener("touchmove", block, { passive: false });
  document.addEventListener("gesturestart", block, { passive: false });
  document.addEventListener("dblclick", block, { passive: false });
  document.addEventListener("contextmenu", block, { passive: false });

  if (typeof WebAssembly !== "object" || !window.WebGL2RenderingContext) {
    fail("This browser cannot run the game (it needs WebAssembly and WebGL 2).");
  }

  window.Module = {
    canvas: canvas,
    instantiateWasm: instantiate,
    print: status.logLine || function (line) { console.log(line); },
    printErr: status.logProblem || function (line) { console.warn(line); },
    onAbort: function (what) { fail("The game stopped: " + what); }
  };
})();
