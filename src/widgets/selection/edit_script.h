// The short list of replacements, insertions and removals that turns one sequence into another. Among equally
// short scripts the one with replacements wins; there are no moves.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Tav {

enum class OperationType { Replace, Insert, Remove };

struct EditOperation {
    OperationType Type = OperationType::Replace;
    /// In the list as the earlier steps of the script have left it.
    int SourceIndex = 0;
    /// Of the element to put there, in the target. Means nothing for a removal.
    int DestIndex = 0;

    bool operator==(const EditOperation&) const = default;
    std::string ToString() const;
};

using EditScript = std::vector<EditOperation>;

/// Two sequences, known only by their lengths and by which of their elements are the same.
struct SequencePair {
    int sourceCount = 0;
    int destCount = 0;
    std::function<bool(int sourceIndex, int destIndex)> sourceEqualsDest;
    std::function<bool(int destIndex, int sourceIndex)> destEqualsSource;
};

/// Empty for equal sequences. Missing as soon as more than `editsLimit` edits are certain, which is not
/// always noticed: a script may be longer than the limit. Throws for more than 32767 elements.
std::optional<EditScript> FindEditSequence(const SequencePair& sequences, int editsLimit);

/// True when the two count as the same element.
template <class T>
using Comparer = std::function<bool(const T&, const T&)>;

template <class T>
class IEditPrescriptionFinder {
public:
    virtual ~IEditPrescriptionFinder() = default;
    virtual std::optional<EditScript> FindEditSequence(const std::vector<T>& source,
                                                       const std::vector<T>& dest, int editsLimit) const = 0;
};

template <class T>
class WagnerFischer final : public IEditPrescriptionFinder<T> {
public:
    explicit WagnerFischer(Comparer<T> comparer) : comparer_(std::move(comparer)) {}

    std::optional<EditScript> FindEditSequence(const std::vector<T>& source, const std::vector<T>& dest,
                                               int editsLimit) const override {
        const SequencePair sequences{static_cast<int>(source.size()), static_cast<int>(dest.size()),
                                     [&](int from, int to) { return comparer_(source[from], dest[to]); },
                                     [&](int to, int from) { return comparer_(dest[to], source[from]); }};
        return Tav::FindEditSequence(sequences, editsLimit);
    }

private:
    Comparer<T> comparer_;
};

}  // namespace Tav
