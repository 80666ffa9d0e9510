/*
 * Finds the fewest edits between two sequences by filling a table of prefix costs, then walks it
 * backwards to read off the steps. Pairs too different in length, too long or equal are settled
 * before any table exists. The table must be filled successfully before the walk, which reads only
 * costs and compares no elements.
 */
#include "widgets/selection/edit_script.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "runtime/base/exceptions.h"
#include "runtime/base/format.h"

namespace Tav {
namespace {

using Cost = std::int16_t;

/// Marks the cells just outside the band, so that no path leaves it.
constexpr Cost Unreachable = std::numeric_limits<Cost>::max();

/// Cell (row, column) is the fewest edits that turn the first `column` elements of the source into the first
/// `row` of the target. Only the band within `limit` of the diagonal is computed.
class CostMatrix {
public:
    CostMatrix(const SequencePair& sequences, int limit)
        : sequences_(sequences),
          rows_(sequences.destCount + 1),
          columns_(sequences.sourceCount + 1),
          limit_(std::min(limit, std::max(rows_, columns_))),
          cells_(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_)) {
        InitMatrix();
    }

    /// Fills the band in shells around the origin. False once a whole shell costs more than the limit.
    bool BuildMatrix() {
        for (int shell = 1; shell < std::max(rows_, columns_); ++shell) {
            const int first = std::max(1, shell - limit_);
            int cheapest = shell;
            for (int column = first; shell < rows_ && column < std::min(shell, columns_); ++column) {
                cheapest = std::min(cheapest, Compute(shell, column));
            }
            for (int row = first; shell < columns_ && row < std::min(shell, rows_); ++row) {
                cheapest = std::min(cheapest, Compute(row, shell));
            }
            // The corner comes last because it reads the ends of both arms.
            if (shell < rows_ && shell < columns_) {
                cheapest = std::min(cheapest, Compute(shell, shell));
            }
            // Every path crosses each shell and costs never fall along it, so the result would
            // exceed the limit too. One cheap cell lets a shell pass: from "ab" to "bc" with limit
            // 1, cell (1, 2) costs 1 though the last cell costs 2.
            if (cheapest > limit_) return false;
        }
        return true;
    }

    EditScript BackTraceEditSequence() {
        int row = rows_ - 1;
        int column = columns_ - 1;
        EditScript script;
        script.reserve(static_cast<std::size_t>(Cell(row, column)));
        while (row > 0 || column > 0) {
            const int cost = Cell(row, column);
            const bool hasDiagonal = row > 0 && column > 0;
            // Edits are tried before the match, because a differing pair can also have a diagonal
            // of equal cost. Only when no edit fits must the elements be the same.
            if (hasDiagonal && Cell(row - 1, column - 1) == cost - 1) {
                --row;
                --column;
                script.push_back({OperationType::Replace, row, row});
            } else if (column > 0 && Cell(row, column - 1) == cost - 1) {
                --column;
                // The target's first `row` elements are in place when this step runs, so the
                // element to drop sits at `row`. From "abc" to "c", both removals are at index 0.
                script.push_back({OperationType::Remove, row, row - 1});
            } else if (row > 0 && Cell(row - 1, column) == cost - 1) {
                --row;
                script.push_back({OperationType::Insert, row, row});
            } else if (hasDiagonal && Cell(row - 1, column - 1) == cost) {
                --row;
                --column;
            } else {
                throw Exception("There's an error in the algorithm.");
            }
        }
        // The indices hold only when the steps run from the front.
        std::ranges::reverse(script);
        return script;
    }

private:
    Cost& Cell(int row, int column) {
        return cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
                      static_cast<std::size_t>(column)];
    }

    // Cells start at zero, which would look like a free path from outside the band. With limit 1,
    // row 1 is therefore marked at column 3.
    void InitMatrix() {
        for (int row = 1; row < std::min(rows_, columns_ - limit_ - 1); ++row) {
            Cell(row, row + limit_ + 1) = Unreachable;
        }
        for (int column = 1; column < std::min(rows_ - limit_ - 1, columns_); ++column) {
            Cell(column + limit_ + 1, column) = Unreachable;
        }
        for (int column = 0; column < columns_; ++column) Cell(0, column) = static_cast<Cost>(column);
        for (int row = 0; row < rows_; ++row) Cell(row, 0) = static_cast<Cost>(row);
    }

    // Needs the cells above, left and diagonal to be filled. The sum is an int, so adding to
    // `Unreachable` cannot wrap.
    int Compute(int row, int column) {
        int cost = Cell(row - 1, column - 1);
        if (!sequences_.destEqualsSource(row - 1, column - 1)) {
            cost = 1 + std::min<int>({cost, Cell(row - 1, column), Cell(row, column - 1)});
        }
        Cell(row, column) = static_cast<Cost>(cost);
        return cost;
    }

    const SequencePair& sequences_;
    int rows_;
    int columns_;
    int limit_;
    std::vector<Cost> cells_;
};

bool AreEqual(const SequencePair& sequences) {
    if (sequences.sourceCount != sequences.destCount) return false;
    for (int i = 0; i < sequences.sourceCount; ++i) {
        if (!sequences.sourceEqualsDest(i, i)) return false;
    }
    return true;
}

}  // namespace

std::string EditOperation::ToString() const {
    // Indexed by the enumerator's value, so the order must match `OperationType`.
    constexpr const char* Names[] = {"Replace", "Insert", "Remove"};
    return Format("{0} {1} {2}", Names[static_cast<int>(Type)], SourceIndex, DestIndex);
}

std::optional<EditScript> FindEditSequence(const SequencePair& sequences, int editsLimit) {
    // Each surplus element costs one edit. Passing this check also puts the last cell inside the
    // band.
    if (std::abs(sequences.sourceCount - sequences.destCount) > editsLimit) return std::nullopt;
    // Border costs run up to the longer length, which must fit a `Cost`.
    if (std::max(sequences.sourceCount, sequences.destCount) > std::numeric_limits<Cost>::max()) {
        throw ArgumentOutOfRangeException("Collections are too large. Must not exceed Int16.Max");
    }
    if (AreEqual(sequences)) return EditScript();

    CostMatrix matrix(sequences, editsLimit);
    if (!matrix.BuildMatrix()) return std::nullopt;
    return matrix.BackTraceEditSequence();
}

}  // namespace Tav
