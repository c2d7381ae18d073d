#pragma once

#include "programmer/controls/TFieldInputLine.h"

// The password line of Setup General: up to 10 letters, digits and blanks, letters
// upper-cased as typed, each shown as '*'.
//
// A password stored in the configuration but not typed in this run is not known here (only
// its hash is). showStoredPassword() puts a fixed run of stand-in characters in its place;
// left as it is, standsForStoredPassword() stays true and the stored password is to be kept.
// The first edit drops the stand-ins and keeps only what the user typed: they are characters
// the filter refuses, so they never mix with typed ones.
class TSetupPasswordLine : public TFieldInputLine {
public:
    static constexpr int bufferSize = 11;
    static constexpr int standInLength = 8;
    static constexpr char standIn = '*';

    explicit TSetupPasswordLine(const TRect& bounds);
    // The typed text is wiped with the line.
    ~TSetupPasswordLine() override;
    TSetupPasswordLine(const TSetupPasswordLine&) = delete;

    void showStoredPassword();
    bool standsForStoredPassword() const { return standing_; }

    void handleEvent(TEvent& event) override;
    // A record's password replaces the stand-ins.
    void setData(void* rec) override;

private:
    void dropStandIns();

    bool standing_ = false;
};
