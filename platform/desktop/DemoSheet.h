// The pictures of a self-playing run, one for each moment it passes through (for the game: each
// map entered), shrunk and laid out in rows on one PNG sheet.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace qe {
namespace desktop {

class DemoSheet {
public:
    // Pictures at 1/`shrink` of the frame, `columns` to a row; a moment is taken once it has held
    // for `settle` frames, so a fade has ended and the scene has come to rest.
    explicit DemoSheet(int shrink = 3, int columns = 6, int settle = 45);

    // After a frame was stepped: `moment` names what the screen shows now, "" for nothing worth a
    // picture. Draws and reads the frame back when a new moment has held long enough.
    void afterFrame(const std::string& moment);
    // False when there is nothing to write or the file cannot be written (logged).
    bool write(const std::string& path) const;

    size_t count() const { return pictures_.size(); }
    const std::vector<std::string>& moments() const { return order_; }

private:
    struct Picture {
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
    };
    int shrink_, columns_, settle_;
    std::vector<Picture> pictures_;
    std::vector<std::string> order_;
    std::set<std::string> taken_;
    std::string current_;
    int held_ = 0;
};

} // namespace desktop
} // namespace qe
