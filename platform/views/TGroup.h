#pragma once

#include "platform/views/TView.h"

// A view made of subviews, kept in a circular list in Z order: first() is the frontmost and
// the most recently inserted, `last` the backmost and the first inserted. insert puts a view
// in front; Tab order (selectNext(false)) runs through the views in insertion order.
class TGroup : public TView {
public:
    explicit TGroup(const TRect& bounds);
    ~TGroup() override;

    void shutDown() override;

    // Runs p modally: p becomes current (and is inserted if it has no owner), its execute
    // loops until endModal, then everything is put back. Returns p's result; cmCancel for
    // no view.
    ushort execView(TView* p);
    ushort execute() override;
    void endModal(ushort command) override;
    virtual void eventError(TEvent& event);

    void insert(TView* p);
    void insertBefore(TView* p, TView* target);
    void insertView(TView* p, TView* target);
    void remove(TView* p);
    void removeView(TView* p);
    TView* first() const { return last != nullptr ? last->next : nullptr; }
    TView* at(short index);
    short indexOf(TView* p);
    TView* firstMatch(ushort aState, ushort aOptions);

    void resetCurrent();
    void setCurrent(TView* p, selectMode mode);
    void selectNext(bool forwards);
    bool focusNext(bool forwards);

    // From the front to the back; a view may remove itself from inside the call.
    void forEach(void (*func)(TView*, void*), void* args);
    TView* firstThat(bool (*func)(TView*, void*), void* args);
    template <class F>
    void forEachView(F&& func);
    template <class F>
    TView* firstThatView(F&& func);

    void changeBounds(const TRect& bounds) override;
    ushort dataSize() override;
    void getData(void* rec) override;
    void setData(void* rec) override;
    void draw() override;
    void redraw();
    void drawSubViews(TView* p, TView* bottom);
    ushort getHelpCtx() override;
    void handleEvent(TEvent& event) override;
    void resetCursor() override;
    void setState(ushort aState, bool enable) override;
    bool valid(ushort command) override;
    void lock();
    void unlock();

    TView* last = nullptr;
    TView* current = nullptr;
    TRect clip;
    phaseType phase = phFocused;
    ushort endState = 0;

    // How many execView calls are running, the outermost first.
    static int execViewDepth() { return execViewDepth_; }

private:
    friend class TView;
    TView* findNext(bool forwards);
    void transferData(void* rec, bool toRecord);
    void deleteSubViews();
    void focusView(TView* p, bool enable);
    bool holds(TView* p) const;

    unsigned long mutations_ = 0;
    uchar lockFlag_ = 0;
    static inline int execViewDepth_ = 0;
};

template <class F>
void TGroup::forEachView(F&& func) {
    TView* p = first();
    while (p != nullptr) {
        TView* following = (p == last) ? nullptr : p->next;
        unsigned long before = mutations_;
        func(p);
        if (before != mutations_ && following != nullptr && !holds(following)) {
            break; // the view after the one just called was taken out: stop safely
        }
        p = following;
    }
}

template <class F>
TView* TGroup::firstThatView(F&& func) {
    TView* found = nullptr;
    TView* p = first();
    while (p != nullptr) {
        TView* following = (p == last) ? nullptr : p->next;
        unsigned long before = mutations_;
        if (func(p)) {
            found = p;
            break;
        }
        if (before != mutations_ && following != nullptr && !holds(following)) {
            break;
        }
        p = following;
    }
    return found;
}
