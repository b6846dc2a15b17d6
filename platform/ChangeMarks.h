// Change marks: a writer marks what it changed with the next number of one program-wide
// count; a reader takes a stamp and later asks whether a mark is above it.
//
//   uint64_t seen = ChangeMarks::Stamp();
//   ...                                       // the frame moves things
//   if (t->WorldChangedSince(seen)) Refit(*t); // one comparison, however deep t sits
//
// Transforms push subtree marks up the tree; a push stops at a node already marked after the
// latest StampSubtrees(): every reader sees that node, and everything above it, as changed
// anyway. So SubtreeChangedSince wants a stamp from StampSubtrees(); every other mark
// (WorldChangedSince, LocalChangedSince, a RectTransform's) answers to either stamp.
// One thread runs the scene.
#pragma once

#include <cstdint>

namespace ty::ChangeMarks {

namespace detail {
inline uint64_t count = 0;
inline uint64_t subtreeStamped = 0; // the latest StampSubtrees()
} // namespace detail

// A writer's mark: above every stamp handed out so far.
inline uint64_t Next() { return ++detail::count; }
// A reader's stamp: marks taken after it are above it.
inline uint64_t Stamp() { return detail::count; }
inline uint64_t StampSubtrees() { return detail::subtreeStamped = detail::count; }
// Whether a subtree mark was taken after the latest StampSubtrees().
inline bool SubtreeMarkIsFresh(uint64_t mark) { return mark > detail::subtreeStamped; }

} // namespace ty::ChangeMarks
