// The demo scene.
#include "DemoScene.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace platform::demo {

namespace {

// Builds a scene with a board, a row of pieces, a menu, a table and a text field, whose handlers
// report through one shared status label. loadDemoResources puts the sheet's frames into the
// shared cache and belongs before makeDemoScene, which returns null if a board or piece sprite
// cannot be made. The think button starts a worker thread that only raises a flag; update() picks
// it up on a later frame and changes the label.
const char* const kSheet = "gamescene/chesspad/chesspad.plist";
const char* const kPieces[] = {"chesspad_RR.png", "chesspad_RN.png", "chesspad_RB.png",
                               "chesspad_RA.png", "chesspad_RK.png", "chesspad_RA.png",
                               "chesspad_RB.png", "chesspad_RN.png", "chesspad_RR.png"};

class DemoLayer : public Layer, public TableViewDataSource, public TableViewDelegate {
public:
    bool init();
    // The worker writes to done_ through this, so it must end before the members go. Destroying a
    // joinable std::thread would also terminate the program. The wait is at most about the
    // worker's 150 ms sleep.
    ~DemoLayer() override {
        if (worker_.joinable()) worker_.join();
    }
    void keyBackClicked() override { status_->setString("返回键"); }
    void keyMenuClicked() override { status_->setString("菜单键"); }
    void keyPressed(Key key, char character) override {
        status_->setString(key == Key::Character ? std::string("字符 ") + character
                                                 : "按键 " + std::to_string(int(key)));
    }
    void update(float) override;

    Size cellSizeForTable(TableView*) override { return {300, 60}; }
    unsigned numberOfCellsInTableView(TableView*) override { return 30; }
    Ptr<TableViewCell> tableCellAtIndex(TableView* table, unsigned idx) override;
    void tableCellTouched(TableView*, TableViewCell* cell) override {
        status_->setString("选中第" + std::to_string(cell->getIdx() + 1) + "行");
    }

private:
    void MenuCall(Ref* sender);
    // Plain pointers to children that the layer's child list keeps alive. Both are null until
    // init() sets them, so input and updates must come after it.
    Label* status_ = nullptr;
    Sprite* king_ = nullptr;
    std::thread worker_;
    // thinking_ is set by the click and cleared in update(); done_ is set by the worker and
    // cleared in update(). done_ crosses threads, hence the atomic.
    std::atomic<bool> thinking_{false}, done_{false};
};

enum { kTagStart = 1, kTagThink = 2, kTagNext = 3 };

bool DemoLayer::init() {
    addChild(LayerGradient::create({40, 60, 90, 255}, {10, 15, 25, 255}), -2);

    auto title = Label::create("象棋演示 ZERoduz", "fzl2jw_6", 44);
    title->setColor({255, 220, 120});
    title->setPosition(320, 900);
    addChild(title);

    auto board = Sprite::create("chesspad_BOARD.png");
    if (!board) return false;
    board->setAnchorPoint({0, 0});
    board->setScale(0.5f);
    board->setPosition(20, 470);
    addChild(board, -1);

    for (int i = 0; i < 9; ++i) {
        auto piece = Sprite::create(kPieces[i]);
        if (!piece) return false;
        piece->setScale(0.5f);
        piece->setPosition(40 + 35.f * i, 500);
        // Index 4 must stay the place of chesspad_RK.png in kPieces; king_ is used without a check
        // below.
        if (i == 4) king_ = piece;
        addChild(piece);
    }
    // Starts transparent so that the fade-in does not begin with a visible piece.
    king_->setOpacity(0);
    king_->runAction(FadeIn::create(1.0f));

    auto label = [](const char* text) { return Label::create(text, "Helvetica", 36); };
    auto start = MenuItemLabel::create(label("开始"), bind(this, &DemoLayer::MenuCall));
    auto think = MenuItemLabel::create(label("思考"), bind(this, &DemoLayer::MenuCall));
    auto next = MenuItemLabel::create(label("下一场景"), bind(this, &DemoLayer::MenuCall));
    start->setTag(kTagStart);
    think->setTag(kTagThink);
    next->setTag(kTagNext);
    start->setPosition(480, 800);
    think->setPosition(480, 730);
    next->setPosition(480, 660);
    addChild(Menu::createWithItems(start, think, next));

    auto status = Label::create("准备", "Helvetica", 30);
    status->setPosition(320, 420);
    status_ = status;
    addChild(status);

    auto frame = LayerColor::create({0, 0, 0, 120}, 300, 360);
    frame->setPosition(170, 30);
    addChild(frame);
    auto table = TableView::create(this, {300, 360});
    table->setDelegate(this);
    table->setPosition(170, 30);
    addChild(table);

    auto field = TextField::create("输入名字", "Helvetica", 28, {220, 44});
    field->setPosition(500, 560);
    field->onReturn = [this](TextField* f) { status_->setString("你好，" + f->getString()); };
    // The box is placed by its corner and the field by its centre: 390 + 220 / 2 = 500 and 538 +
    // 44 / 2 = 560. Move both together.
    auto fieldBox = LayerColor::create({255, 255, 255, 40}, 220, 44);
    fieldBox->setPosition(390, 538);
    addChild(fieldBox);
    addChild(field);

    setKeypadEnabled(true);
    // Without per-frame updates done_ would never be read and the think button would stay locked
    // after one click.
    scheduleUpdate();
    return true;
}

Ptr<TableViewCell> DemoLayer::tableCellAtIndex(TableView* table, unsigned idx) {
    const std::string text = "第" + std::to_string(idx + 1) + "行 row";
    // A recycled cell already holds its label under tag 1, the tag given when the cell is built
    // below, so only the text changes. Both places must use the same tag.
    if (TableViewCell* reused = table->dequeueCell()) {
        static_cast<Label*>(reused->getChildByTag(1))->setString(text);
        return reused;
    }
    auto cell = TableViewCell::create();
    auto l = Label::create(text, "Helvetica", 28);
    l->setAnchorPoint({0, 0.5f});
    l->setPosition(20, 30);
    cell->addChild(l, 0, 1);
    cell->addChild(LayerColor::create({255, 255, 255, 60}, 300, 2));
    return cell;
}

void DemoLayer::MenuCall(Ref* sender) {
    switch (static_cast<Node*>(sender)->getTag()) {
        case kTagStart:
            status_->setString("已点击");
            king_->runAction(Sequence::create(FadeOut::create(0.25f), FadeIn::create(0.25f)));
            break;
        case kTagThink:
            // exchange returns the old value, so a click during a running round leaves here and
            // starts no second thread.
            if (thinking_.exchange(true)) break;
            status_->setString("思考中");
            // A finished thread stays joinable until joined, and assigning over a joinable
            // std::thread terminates the program. The earlier worker has already raised done_, so
            // this hardly waits.
            if (worker_.joinable()) worker_.join();
            worker_ = std::thread([this] {
                std::this_thread::sleep_for(std::chrono::milliseconds(150));
                done_ = true;
            });
            break;
        case kTagNext: {
            auto scene = Scene::create();
            auto l = Label::create("第二场景", "Helvetica", 40);
            l->setPosition(320, 480);
            scene->addChild(l);
            Director::getInstance()->replaceScene(scene, 1.0f);
            break;
        }
        default:
            break;
    }
}

void DemoLayer::update(float) {
    // Reads and clears the flag in one step, so each finished round is reported once and the
    // button is freed again.
    if (done_.exchange(false)) {
        thinking_ = false;
        status_->setString("想好了");
    }
}

}  // namespace

bool loadDemoResources() {
    return SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
}

Ptr<Scene> makeDemoScene() {
    auto layer = make<DemoLayer>();
    if (!layer->init()) return nullptr;
    auto scene = Scene::create();
    scene->addChild(layer);
    return scene;
}

}  // namespace platform::demo
