#pragma once
// The viewer side of the advertising simulator: an interstitial, rewarded or
// app-open showing covers the window, marked "Advertisement", with a countdown
// and a close button; a rewarded one says when its reward is earned (closing
// before that earns nothing). The banner is a strip at its placed position.
#include "engine/Math.h"
#include "front/UiDrawer.h"
#include "services/ads/AdServiceSimulator.h"

struct ImDrawList;
struct ImFont;

namespace ws::front {

class AdOverlay {
  public:
    // Draws the showing and the banner; true while a showing covers the window.
    bool Draw(ImDrawList& list, ImFont* font, float width, float height, const services::AdShowing& showing,
              const services::AdBanner& banner);
    bool Covering() const { return covering_; }

    // A click while a showing covers the window; true when the overlay took it.
    // The close button ends the showing, a click elsewhere is the viewer's click;
    // in the showing's first half second (real time) a click does neither.
    bool Click(services::AdServiceSimulator& service, const Vec2& point) const;

    const ScreenRect& CloseButton() const { return close_; }
    const ScreenRect& BannerRect() const { return banner_; }

  private:
    bool covering_ = false;
    ScreenRect close_;
    ScreenRect banner_;
};

}  // namespace ws::front
