// The sounds the module asks for (a chime, a bonk), played through Web
// Audio. Browsers let a page make sound only from a press on: the context
// is made (or resumed) by the learner's presses.
//   const sound = makeSound(files)
//   sound.fetchAll()  the sound files fetched, once, before the first is played
//   sound.wake()      the audio context made or resumed, from a press
//   sound.play(path)  a sound of the program folder, by its path there
// files() is the names of the sound files (the module's model says them).

function makeSound(files) {
  let audio = null;               // the AudioContext, from the first press on
  const bytes = new Map();        // file name -> a promise of its bytes
  const buffers = new Map();      // file name -> a promise of its AudioBuffer

  function fetchAll() {
    for (const name of files()) {
      if (!bytes.has(name)) bytes.set(name, fetch(name).then((r) => (r.ok ? r.arrayBuffer() : null)).catch(() => null));
    }
  }

  function wake() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    if (!audio) {
      try {
        audio = new Context();
      } catch (e) {
        return;
      }
      fetchAll();
    }
    if (audio.state !== 'running') audio.resume().catch(() => {});
  }

  function decoded(name) {
    if (!buffers.has(name)) {
      fetchAll();
      const fetched = bytes.get(name) || Promise.resolve(null);
      buffers.set(name, fetched.then((b) => (b ? new Promise((resolve, reject) => {
        audio.decodeAudioData(b.slice(0), resolve, reject);
      }) : null)).catch(() => null));
    }
    return buffers.get(name);
  }

  function play(path) {
    const name = path.slice(path.lastIndexOf('/') + 1);
    if (!audio) return;
    decoded(name).then((buffer) => {
      if (!buffer) return;
      const source = audio.createBufferSource();
      source.buffer = buffer;
      source.connect(audio.destination);
      source.start();
    });
  }

  return { fetchAll, wake, play };
}
