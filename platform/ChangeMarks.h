// Change marks: a writer marks what it changed with the next number of one program-wide
// count; a reader takes a stamp and later asks whether a mark is above it.
//
//   uint64_t seen = ChangeMarks::Stamp();
//   ...                                       // the frame moves things
//   if (t->WorldChangedSince(seen)) Refit(*t); // one comparison, however deep t sits
//
// Marks pushed through a hierarchy stop at a node already marked after the latest stamp:
// every reader sees that node, and everything its mark was pushed to, as changed anyway.
// One thread runs the scene.
#pragma once

#include <cstdint>

namespace ty::ChangeMarks {

namespace detail {
inline uint64_t count = 0;
inline uint64_t stamped = 0; // the latest stamp handed out
} // namespace detail

// A writer's mark: above every stamp handed out so far.
inline uint64_t Next() { return ++detail::count; }
// A reader's stamp: marks taken after it are above it.
inline uint64_t Stamp() {
    detail::stamped = detail::count;
    return detail::count;
}
// Whether `mark` was taken after the latest stamp (so no reader has seen past it).
inline bool AfterLatestStamp(uint64_t mark) { return mark > detail::stamped; }

} // namespace ty::ChangeMarks
