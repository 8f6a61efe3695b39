#pragma once

namespace pelmora {

// The scenario scene's stepping for one frame, in place of a single step: a
// click wait is passed when skipping or auto-advance may pass it, then the page
// steps as many items as the text speed gives (one with no tool at all). Within
// a frame stepping stops after any step that waits (a click wait, [s]), leaves
// the scene ([exit], [rodcast], a stopped passage), quits ([end]) or starts a
// new page. Nothing steps while the text window is hidden.
void StepPageForFrame();
// Whether the link test may choose this frame: not while the text is hidden,
// nor while a tool's press is still held.
bool LinksMayBeChosen();
void ResetPageStepping();

}  // namespace pelmora
