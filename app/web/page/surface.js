// The surface the module draws (#surface), the board that holds it with
// the cells, and the line of a stroke being written (#trail).
//   const surface = makeSurface({ stage, board, canvas, trail, caption }, trailColor)
//   surface.draw(rgba, width, height)  the module's surface, its RGBA bytes
//   surface.addTrail(points, fresh), surface.clearTrail()
//                                      the line of the stroke being written
//   surface.setSide(side)              the surface's side in surface pixels
// trailColor() is the line's colour (0xRRGGBB), null until the module has
// said it. The board follows the stage's size by itself.

function makeSurface({ stage, board, canvas, trail, caption }, trailColor) {
  const context = canvas.getContext('2d', { alpha: false });
  // Blank paper until the module draws the surface: an opaque canvas starts
  // black, which would show for as long as the program takes to come.
  function blank() {
    context.fillStyle = '#ffffff';
    context.fillRect(0, 0, canvas.width, canvas.height);
  }
  blank();

  // A view on the module's memory, drawn at once and not kept (the memory
  // may move as it grows).
  function draw(rgba, width, height) {
    context.putImageData(new ImageData(rgba, width, height), 0, 0);
  }

  // The board is as large a square as the stage holds under the caption,
  // and --unit is one surface pixel in CSS pixels, for the cells' fonts.
  // The style sheet sizes both where the browser has container units
  // (style.css, #board), so that nothing here asks for a layout before the
  // first one: a layout asked for while the page starts is one more, and
  // holds back the program and the data set, whose bytes come in on the
  // page's thread. Elsewhere fit() sizes them from the stage's size, at
  // once and whenever the stage changes. The canvas is as large as the
  // surface (its side, from the module, once known); the trail's canvas
  // has a pixel for each of the screen's, set once the board is laid out.
  const sizedByStyle = typeof CSS === 'object' && typeof CSS.supports === 'function' &&
    CSS.supports('width', '1cqw') && typeof window.ResizeObserver === 'function';

  function fit() {
    const size = Math.max(40, Math.floor(Math.min(stage.clientWidth, stage.clientHeight - caption.offsetHeight)));
    board.style.width = `${size}px`;
    board.style.height = `${size}px`;
    board.style.setProperty('--unit', `${size / canvas.width}px`);
    fitTrail(size);
  }

  function setSide(side) {
    canvas.width = side;
    canvas.height = side;
    board.style.setProperty('--side', String(side));
    blank();
    if (!sizedByStyle) fit();
  }

  // The line of a stroke being written, as the module hands it on while the
  // pen moves: on a canvas of its own over the surface (#trail, which no
  // pointer sees), whose backing store has the screen's own pixels, so that
  // the line is smooth at any size of the board. Only that canvas is drawn
  // on: each new stretch of the line is added to it, and it is cleared when
  // the stroke has been judged. The points, in surface pixels, are kept to
  // draw the line again when the board changes size.
  const TRAIL_WIDTH = 3; // CSS pixels
  const trailContext = trail.getContext('2d');
  let trailPoints = [];  // x0, y0, x1, y1, …
  let trailRatio = 1;    // the trail's canvas pixels to the CSS pixel

  function fitTrail(size) {
    const ratio = window.devicePixelRatio || 1;
    const side = Math.max(1, Math.round(size * ratio));
    if (trail.width === side && trail.height === side) return;
    trail.width = side;
    trail.height = side;
    trailRatio = side / size;
    drawTrail(0);
  }

  // Points (a view on the module's memory, read at once) added to the line;
  // with `fresh`, a line of their own.
  function addTrail(points, fresh) {
    if (fresh) clearTrail();
    const from = Math.max(0, trailPoints.length - 2);
    for (let i = 0; i < points.length; i++) trailPoints.push(points[i]);
    drawTrail(from);
  }

  function clearTrail() {
    if (trailPoints.length === 0) return;
    trailPoints = [];
    trailContext.clearRect(0, 0, trail.width, trail.height);
  }

  // The line from point `from` (an index into trailPoints) on; a line of
  // one point is a dot.
  function drawTrail(from) {
    const color = trailColor();
    if (trailPoints.length === 0 || color === null) return;
    const scale = trail.width / canvas.width;
    const at = (i) => (trailPoints[i] + 0.5) * scale;
    const c = trailContext;
    c.strokeStyle = c.fillStyle = colorText(color);
    c.lineWidth = TRAIL_WIDTH * trailRatio;
    c.lineCap = 'round';
    c.lineJoin = 'round';
    c.beginPath();
    if (trailPoints.length === 2) {
      c.arc(at(0), at(1), c.lineWidth / 2, 0, 2 * Math.PI);
      c.fill();
      return;
    }
    c.moveTo(at(from), at(from + 1));
    for (let i = from + 2; i < trailPoints.length; i += 2) c.lineTo(at(i), at(i + 1));
    c.stroke();
  }

  // The board's size followed; a change of the screen's pixel ratio alone
  // (a window moved to another screen) comes as a resize.
  if (sizedByStyle) {
    new ResizeObserver((entries) => fitTrail(entries[entries.length - 1].contentRect.width)).observe(board);
    window.addEventListener('resize', () => fitTrail(board.getBoundingClientRect().width));
  } else {
    if (typeof window.ResizeObserver === 'function') new ResizeObserver(fit).observe(stage);
    window.addEventListener('resize', fit);
    fit();
  }

  return { draw, addTrail, clearTrail, setSide };
}
