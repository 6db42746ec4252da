// Our engine in the match runner's own process, beside the engine programs.
#include "EngineClient.h"

#include "EngineCore.h"

namespace match {

namespace {

// Our engine without a process: the moves are checked and the game judged as the
// front end does, and the search has the limits its "go" would have.
class InProcessClient : public EngineClient {
public:
    using EngineClient::EngineClient;

    bool Start() override {
        core_.SetStyle(spec_.strong ? ai_Chess::SearchStyle::kStrong : ai_Chess::SearchStyle::kClassic);
        return true;
    }
    void NewGame(const std::string& fen) override { fen_ = fen; }
    int Think(const std::vector<int>& moves, int, const engines::ThinkingSink&,
              const std::atomic<bool>*) override {
        const size_t space = fen_.find(' ');
        const std::string side = space == std::string::npos ? "w" : fen_.substr(space + 1);
        if (!core_.SetPosition(fen_.substr(0, space), side, moves, &refusal_)) {
            failure_ = engines::Failure::kRefused;
            return 0;
        }
        engine::SearchLimits limits;
        limits.depth = spec_.depth;
        limits.timeMs = spec_.timeMs;
        limits.useBook = spec_.book;
        return core_.Search(++searches_, limits, nullptr).move;
    }

private:
    engine::EngineCore core_;
    uint64_t searches_ = 0;
};

}  // namespace

std::unique_ptr<EngineClient> MakeEngineClient(const EngineSpec& spec) {
    if (spec.protocol == Protocol::kInProcess) return std::make_unique<InProcessClient>(spec);
    return engines::MakeProcessClient(spec);
}

}  // namespace match
