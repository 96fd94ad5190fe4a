#pragma once
// The class-wide plain values the screens hand each other (the reward code of the
// advertisement in flight, whether the next level comes through the loading
// screen, the cross-promotion's once-a-run flag) are ClassWide values. They belong
// to one run of the game: a runtime that starts the game starts every one of them
// afresh, and they go back to their start values when that runtime ends, so one run
// never inherits another's.
namespace ws::game {

class ClassWideValues {
  public:
    ClassWideValues() { Reset(); }
    ~ClassWideValues() { Reset(); }
    ClassWideValues(const ClassWideValues&) = delete;
    ClassWideValues& operator=(const ClassWideValues&) = delete;

    static void Reset();
};

}  // namespace ws::game
