// The headless backend: frames stay in the screen bitmap; there is no host input.
#include "display/backend.h"

namespace orv::display {

namespace {

class Headless : public Backend {
  public:
    const char* name() const override { return "headless"; }
    void present(const gdi::Bitmap&, const std::vector<RECT>&) override {}
    bool pump(int) override { return true; }
};

} // namespace

std::unique_ptr<Backend> make_headless_backend() {
    return std::make_unique<Headless>();
}

} // namespace orv::display
