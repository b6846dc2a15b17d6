// The game's sound on the audio thread: plays the blocks the game mixes (stereo, interleaved)
// one after another, silence when none is waiting, and asks the game for more (a message
// with the frames wanted) whenever less than `lowSeconds` is left.
class TiltyardOutput extends AudioWorkletProcessor {
  constructor(options) {
    super();
    const o = options.processorOptions || {};
    this.low = Math.round((o.lowSeconds || 0.06) * sampleRate);
    this.full = Math.round((o.fullSeconds || 0.11) * sampleRate);
    this.blocks = [];
    this.at = 0; // frames of the first block already played
    this.queued = 0; // frames waiting
    this.asked = false; // a request not answered yet
    this.port.onmessage = (e) => {
      this.asked = false;
      if (!e.data.length) return;
      this.blocks.push(e.data);
      this.queued += e.data.length / 2;
      // Never more than half a second behind the game: drop the oldest.
      while (this.queued > sampleRate / 2 && this.blocks.length > 1) {
        this.queued -= this.blocks.shift().length / 2 - this.at;
        this.at = 0;
      }
    };
  }

  process(inputs, outputs) {
    const left = outputs[0][0];
    const right = outputs[0][1] || left;
    let i = 0;
    while (i < left.length && this.blocks.length) {
      const block = this.blocks[0];
      const frames = block.length / 2;
      const n = Math.min(left.length - i, frames - this.at);
      for (let k = 0; k < n; ++k) {
        left[i + k] = block[2 * (this.at + k)];
        right[i + k] = block[2 * (this.at + k) + 1];
      }
      i += n;
      this.at += n;
      this.queued -= n;
      if (this.at === frames) {
        this.blocks.shift();
        this.at = 0;
      }
    }
    if (!this.asked && this.queued < this.low) {
      this.asked = true;
      this.port.postMessage(this.full - this.queued);
    }
    return true;
  }
}

registerProcessor("tiltyard-output", TiltyardOutput);
