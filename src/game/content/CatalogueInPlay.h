#pragma once
// The catalogue of one kind that the game reads: the built-in one, read on first use
// (once, whichever thread asks first; a read that throws is tried again next time),
// unless a test or the start-up put another in play. Each change of catalogue bumps
// a generation, so what is derived from the rows knows to derive again.
#include <memory>
#include <utility>

namespace ws::game::content {

template <class Catalogue, Catalogue (*ReadBuiltIn)()>
class CatalogueInPlay {
  public:
    static const Catalogue& Current() { return *Slot(); }
    static void Use(Catalogue catalogue) {
        Slot() = std::make_unique<Catalogue>(std::move(catalogue));
        ++Counter();
    }
    static void UseBuiltIn() { Use(ReadBuiltIn()); }
    static int Generation() {
        Current();
        return Counter();
    }

  private:
    static std::unique_ptr<Catalogue>& Slot() {
        static std::unique_ptr<Catalogue> current = std::make_unique<Catalogue>(ReadBuiltIn());
        return current;
    }
    static int& Counter() {
        static int generation = 1;
        return generation;
    }
};

}  // namespace ws::game::content
