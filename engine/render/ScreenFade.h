#pragma once

namespace eng {

// The cross-fade between two screens: the last picture the old scene drew, kept as a texture when
// the scene is replaced and laid over the new scene's frames with falling opacity. The new scene
// starts at once underneath (the change is never delayed), so only the look softens. Windowed runs
// own one; a headless run draws nothing and never makes one.
//
// It uses GL objects of its own and puts back every piece of GL state it changes, so the renderer
// never notices it. Needs the GL context current on the calling thread for its whole life.
class ScreenFade {
public:
  // How long the old picture takes to fade out, in real seconds.
  static constexpr double Seconds = 0.3;

  ScreenFade() = default;
  ~ScreenFade();
  ScreenFade(const ScreenFade&) = delete;
  ScreenFade& operator=(const ScreenFade&) = delete;

  // Keeps the screen's bottom-left width x height as drawn so far this frame (the old scene's last
  // frame, before it is shown) as the picture to fade from, and starts the fade.
  void Capture(int width, int height);
  // Lays the kept picture over the frame just drawn, after `realSeconds` more of the fade; the
  // first frame after a capture shows it whole (its time went on building the new scene, whose
  // interface is not drawn until its second frame). Nothing once the fade is over.
  void Draw(double realSeconds, int width, int height);
  // Whether a fade is under way.
  bool Active() const { return active; }

  // The old picture's opacity `elapsed` seconds into the fade: 1 at the change, 0 from Seconds on,
  // eased so it neither starts nor ends with a jump.
  static float OpacityAfter(double elapsed);

private:
  bool Prepare();

  unsigned int texture = 0; // the old picture, as large as the screen at the capture
  unsigned int program = 0;
  unsigned int vertexArray = 0; // empty: the shader makes its triangle from the vertex index
  int opacityUniform = -1;
  bool failed = false;  // the shader did not build: scene changes cut, as they did before
  bool active = false;  // a picture is kept and still showing
  bool started = false; // the first frame after the capture has been drawn
  double elapsed = 0.0; // real seconds into the fade
};

} // namespace eng
