// The page's small helpers on its elements, shared by its parts.
//   $(id)                        the element of that id
//   element(tag, attributes, text)  a new element
//   isDisabled(e), setDisabled(e, disabled)
//                                aria-disabled, which the menus and 戻る use
//                                (a disabled button would lose its focus)
//   colorText(rgb)               0xRRGGBB as CSS reads it, #rrggbb

const $ = (id) => document.getElementById(id);

function element(tag, attributes, text) {
  const e = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes)) e.setAttribute(name, value);
  if (text !== undefined) e.textContent = text;
  return e;
}

const isDisabled = (e) => e.getAttribute('aria-disabled') === 'true';

function setDisabled(e, disabled) {
  if (disabled) e.setAttribute('aria-disabled', 'true');
  else e.removeAttribute('aria-disabled');
}

const colorText = (rgb) => `#${rgb.toString(16).padStart(6, '0')}`;
