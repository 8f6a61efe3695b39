#pragma once
// A player's hands on the real game in this process, through a replay
// recorder: field objects clicked where the game's camera shows them, pages
// clicked on, links chosen where the pointer's tip finds them, casts reeled.

#include <functional>
#include <string>
#include <vector>

#include "field/field_records.h"
#include "replay_recorder.h"

namespace pelmora::testing {

class FieldHands {
 public:
  explicit FieldHands(ReplayRecorder& recorder) : r_(recorder) {}
  virtual ~FieldHands() = default;

  // Clicks the object and plays what it starts back to the field; false when
  // the click started no passage.
  bool ClickEntity(const MapEntity& entity);
  void PlayUntilField();
  // Changes the phase by the clock's two minutes, or at once through s.5.
  void PassPhase(bool hurry);
  bool InField() const;
  static std::vector<const MapEntity*> EntitiesOfKind(int kind);

  int linksChosen = 0;
  int casts = 0;
  // Reversals a second of the reeling hand; 0 as fast as frames allow.
  int reversalsPerSecond = 0;

 protected:
  // Each frame the hands play, and each page at a wait or a choice before it
  // is clicked on.
  virtual void Frame() { r_.Frame(); }
  virtual void Page() {}
  // Which link to take of those on the page; -1 when none is offered.
  virtual int PickLink(const std::vector<std::string>& chosenThisVisit);

  ReplayRecorder& r_;

 private:
  void ReadScenario();
  void ChooseLink(std::vector<std::string>& chosenThisVisit);
  bool HoverOnly(int slot, int x, int y);
  void Fish();
};

}  // namespace pelmora::testing
