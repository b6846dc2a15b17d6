// Change marks: a writer marks what it changed with the next number of one program-wide
// count; a reader takes a stamp and later asks whether a mark is above it.
//
//   uint64_t seen = ChangeMarks::Stamp();
//   ...                                       // the frame moves things
//   if (t->WorldChangedSince(seen)) Refit(*t); // one comparison, however deep t sits
//
// Transforms push world marks down the tree and subtree marks up it. A push stops at a node
// already marked after the latest stamp of its kind: every reader of that kind sees the node,
// and everything the mark was pushed to, as changed anyway. So a reader takes the stamp of the
// kind it asks about: Stamp() for WorldChangedSince, StampSubtrees() for SubtreeChangedSince
// (marks that are not pushed, such as LocalChangedSince, answer to either), and readers of one
// kind do not make the other kind's pushes longer. One thread runs the scene.
#pragma once

#include <cstdint>

namespace ty::ChangeMarks {

namespace detail {
inline uint64_t count = 0;
inline uint64_t worldStamped = 0;   // the latest stamp for WorldChangedSince
inline uint64_t subtreeStamped = 0; // the latest stamp for SubtreeChangedSince
} // namespace detail

// A writer's mark: above every stamp handed out so far.
inline uint64_t Next() { return ++detail::count; }
// A reader's stamp: marks taken after it are above it.
inline uint64_t Stamp() { return detail::worldStamped = detail::count; }
inline uint64_t StampSubtrees() { return detail::subtreeStamped = detail::count; }
// Whether a pushed mark was taken after the latest stamp of its kind.
inline bool WorldMarkIsFresh(uint64_t mark) { return mark > detail::worldStamped; }
inline bool SubtreeMarkIsFresh(uint64_t mark) { return mark > detail::subtreeStamped; }

} // namespace ty::ChangeMarks
