#pragma once

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace lote {

// Does the work of each i in [0, n) on `tarefas` threads (0: one per core), the calling thread
// one of them, each taking the next i not yet taken; none is begun once `parar()` holds.
// `trabalhador()` is called once on each thread and gives what does one i there: what it keeps,
// it keeps for that thread's next i.
template <class Parar, class Trabalhador>
void emParalelo(int n, int tarefas, Parar parar, Trabalhador trabalhador)
{
    if (tarefas <= 0)
        tarefas = static_cast<int>(std::thread::hardware_concurrency());
    std::atomic<int> proxima{0};
    auto trabalhar = [&] {
        auto fazer = trabalhador();
        for (int i = proxima++; i < n && !parar(); i = proxima++)
            fazer(i);
    };
    std::vector<std::thread> threads;
    for (int t = 1; t < std::max(1, std::min(tarefas, n)); ++t)
        threads.emplace_back(trabalhar);
    trabalhar();
    for (auto& t : threads)
        t.join();
}

} // namespace lote
