#include "Clock.h"

#include <chrono>
#include <thread>

void SteadyClock::Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

bool SteadyClock::WaitFor(ReplyEvent& event, int ms) { return event.Wait(ms); }
