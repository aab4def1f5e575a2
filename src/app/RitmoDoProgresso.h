#pragma once

#include <chrono>

// Lets a progress report through at most every 50 ms, and always the last: a window that
// repainted its status bar for each of thousands of files would take a core from the threads
// doing the work. Asked from one thread at a time.
class RitmoDoProgresso {
public:
    bool passa(int feitos, int total)
    {
        const auto agora = std::chrono::steady_clock::now();
        if (feitos < total && agora - ultimo_ < std::chrono::milliseconds(50))
            return false;
        ultimo_ = agora;
        return true;
    }

private:
    std::chrono::steady_clock::time_point ultimo_{};
};
