/*
 * The constructor reads each of the six tables once, row by row, into its own hash map. Every
 * accessor after that is a single lookup that returns a pointer to the stored value, or null when
 * the key is absent, and that pointer lasts as long as this object. Two-text keys go through
 * PairKey both when stored and when looked up, so a lookup builds exactly the key its table
 * stored.
 */
#include "outbound/LessonLookups.h"

#include <algorithm>

namespace enlazora::outbound {
namespace {

// One key of two texts, neither of which can run into the other.
std::string PairKey(const std::string& first, const std::string& second) {
  // The length prefix marks where the first text ends. ("AB","C") gives "2:ABC" and ("A","BC")
  // gives "1:ABC", where plain joining would turn both into "ABC".
  return std::to_string(first.size()) + ':' + first + second;
}

// Returns the address of the map's own value, not a copy, or null when the key is absent.
template <typename Value>
const Value* Find(const std::unordered_map<std::string, Value>& map, const std::string& key) {
  const auto found = map.find(key);
  return found == map.end() ? nullptr : &found->second;
}

}  // namespace

LessonLookups::LessonLookups(const OutboundTables& tables) {
  // try_emplace keeps the first record of every key.
  const auto& load = tables.subjectLoad;
  for (std::size_t row = 0; row < load.size(); ++row)
    subjectLoad_.try_emplace(PairKey(load.text(row, "CASIG"), load.text(row, "CGRUP")),
                             SubjectLoadKeys{load.text(row, "CLAVE"), load.text(row, "CLAVECURSO")});

  const auto& subjects = tables.subjects;
  for (std::size_t row = 0; row < subjects.size(); ++row)
    subjectTask_.try_emplace(subjects.text(row, "COD"), subjects.text(row, "CODTAREA"));

  const auto& slots = tables.timeSlots;
  for (std::size_t row = 0; row < slots.size(); ++row)
    timeSlots_.try_emplace(slots.text(row, "DIHO"),
                           TimeSlot{slots.text(row, "DIA"), slots.text(row, "CODDIHO"), slots.text(row, "HORADESDE"),
                                    slots.text(row, "HORAHASTA")});

  const auto& units = tables.classUnits;
  for (std::size_t row = 0; row < units.size(); ++row)
    classUnits_.try_emplace(units.text(row, "ABREV"),
                            ClassUnitKeys{units.text(row, "CLAVE"), units.text(row, "CLAVECURSO")});

  const auto& offerings = tables.subjectOfferings;
  for (std::size_t row = 0; row < offerings.size(); ++row)
    subjectOfferings_.try_emplace(PairKey(offerings.text(row, "COD"), offerings.text(row, "OFERTAMATRI")),
                                  offerings.text(row, "MATERIA"));

  const auto& solution = tables.solution;
  // operator[] creates a code's list at its first row, so every list is in table order and holds
  // at least one row. A blank PROF gathers its rows like any other code.
  for (std::size_t row = 0; row < solution.size(); ++row) lessonsByTeacher_[solution.text(row, "PROF")].push_back(row);
}

const SubjectLoadKeys* LessonLookups::subjectLoad(const std::string& subject, const std::string& classUnit) const {
  return Find(subjectLoad_, PairKey(subject, classUnit));
}

const std::string* LessonLookups::subjectTask(const std::string& subject) const { return Find(subjectTask_, subject); }

const TimeSlot* LessonLookups::timeSlot(const std::string& dayAndSlot) const { return Find(timeSlots_, dayAndSlot); }

const ClassUnitKeys* LessonLookups::classUnit(const std::string& classUnit) const {
  return Find(classUnits_, classUnit);
}

const std::string* LessonLookups::subjectOffering(const std::string& subject, const std::string& courseOfferKey) const {
  return Find(subjectOfferings_, PairKey(subject, courseOfferKey));
}

const std::vector<std::size_t>& LessonLookups::lessonsOf(const std::string& teacher) const {
  // A returned reference must outlive the call, so a teacher with no rows gets this one shared
  // empty list rather than a temporary.
  static const std::vector<std::size_t> none;
  const auto found = lessonsByTeacher_.find(teacher);
  return found == lessonsByTeacher_.end() ? none : found->second;
}

std::vector<std::pair<std::string, const std::vector<std::size_t>*>> LessonLookups::lessonsByTeacherCode() const {
  std::vector<std::pair<std::string, const std::vector<std::size_t>*>> codes;
  // Each pointer points into lessonsByTeacher_ and stays valid while this object lives.
  for (const auto& [code, rows] : lessonsByTeacher_) codes.emplace_back(code, &rows);
  // Hash-map order is arbitrary, so codes are sorted by their first SOLUC row. front() is safe
  // because no list is empty, and no two codes share a first row, so there are no ties: code "B"
  // with rows 0 and 3 and code "A" with row 1 give B, then A.
  std::sort(codes.begin(), codes.end(),
            [](const auto& a, const auto& b) { return a.second->front() < b.second->front(); });
  return codes;
}

}  // namespace enlazora::outbound
