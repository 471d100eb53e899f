#pragma once
// Keeps the failures of cDB::ExeSQL from showing their message while it lives: a failing statement is still
// logged and still fails the open transaction, and the caller reports the failure once.

class cDBQuietStatements {
public:
    cDBQuietStatements() { ++Depth(); }
    ~cDBQuietStatements() { --Depth(); }
    cDBQuietStatements(const cDBQuietStatements&) = delete;
    cDBQuietStatements& operator=(const cDBQuietStatements&) = delete;

    // Whether a guard lives.
    static bool Active() { return Depth() > 0; }

private:
    static int& Depth() {
        static int depth = 0;
        return depth;
    }
};
