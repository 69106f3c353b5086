/*
 * Plays the part of an ad network: calls change a shared state under one mutex, and the resulting
 * events are raised by tasks on a single worker thread. The script decides each outcome at the
 * moment of the call, while the record counts what was asked. Tasks run one at a time in posting
 * order, so listeners see the events of one show before those of the next. No listener runs while
 * the state mutex is held, which lets it call back into Network.
 */
#include "platform/services/IronSourceNetwork.h"

#include <condition_variable>
#include <deque>
#include <thread>

namespace services::ironsource {
namespace {

// The network's callback thread, alive for the process.
class Worker {
 public:
  Worker() : thread_([this] { Run(); }) {}
  // Tasks still queued are run before the join returns, because Run leaves its loop only once the
  // queue is empty.
  ~Worker() {
    {
      std::lock_guard l(m_);
      quit_ = true;
    }
    cv_.notify_all();
    thread_.join();
  }
  void Post(std::function<void()> fn) {
    {
      std::lock_guard l(m_);
      queue_.push_back(std::move(fn));
    }
    cv_.notify_all();
  }
  // Waits for an empty queue and for the running task to end; the queue alone is not enough, since
  // a task is popped before it runs. It must not be called from the worker itself: busy_ stays
  // true during its own task, so the wait would never end.
  void Flush() {
    std::unique_lock l(m_);
    idle_.wait(l, [this] { return queue_.empty() && !busy_; });
  }
  bool IsWorker() const { return std::this_thread::get_id() == thread_.get_id(); }

 private:
  void Run() {
    std::unique_lock l(m_);
    for (;;) {
      cv_.wait(l, [this] { return quit_ || !queue_.empty(); });
      if (queue_.empty()) return;  // quitting with nothing left
      auto fn = std::move(queue_.front());
      queue_.pop_front();
      busy_ = true;
      // Unlocked while the task runs, so the task and other threads can post more work meanwhile.
      l.unlock();
      fn();
      l.lock();
      busy_ = false;
      if (queue_.empty()) idle_.notify_all();
    }
  }
  std::mutex m_;
  std::condition_variable cv_, idle_;
  std::deque<std::function<void()>> queue_;
  bool busy_ = false;
  bool quit_ = false;
  // Declared last so that the mutex, the condition variables, the queue and the flags exist before
  // the thread starts using them in Run.
  std::thread thread_;
};

struct Events {
  NetworkEvent<> interstitialReady, interstitialOpened, interstitialClosed, rewardedOpened, rewardedClosed;
  NetworkEvent<const Error&> interstitialLoadFailed, interstitialShowFailed, rewardedShowFailed;
  NetworkEvent<const std::string&> rewarded;
};

struct State {
  std::mutex m;
  Script script;
  Record record;
  bool interstitialReady = false;
  bool interstitialLoading = false;
};

// The listener lists and the network's state are never destroyed: a client
// may drop its listeners from a destructor that runs while the process's
// static objects are being torn down, in an order nobody controls.
State& S() {
  static State& s = *new State;
  return s;
}
Events& E() {
  static Events& e = *new Events;
  return e;
}
// Unlike the state and the events, the worker is destroyed at exit, which joins its thread. Tasks
// that run during that join still find S() and E() alive.
Worker& W() {
  static Worker w;
  return w;
}
}  // namespace

void Network::Init(const std::string& appKey) {
  std::lock_guard l(S().m);
  S().record.initCalls++;
  S().record.initializedWithKey = !appKey.empty();
}

void Network::OnApplicationPause(bool paused) {
  std::lock_guard l(S().m);
  S().record.pauses.push_back(paused);
}

void Network::SetConsent(bool consent) {
  std::lock_guard l(S().m);
  S().record.consents.push_back(consent);
}

void Network::SetMetaData(const std::string& key, const std::string& value) {
  std::lock_guard l(S().m);
  S().record.metaData[key] = value;
}

// Every call is recorded, but one made while an ad is ready or loading raises no event. Two calls
// in a row with a Fill script give interstitialLoads 2 and, if the first has not finished, a
// single ready event.
void Network::LoadInterstitial() {
  LoadOutcome outcome;
  {
    std::lock_guard l(S().m);
    S().record.interstitialLoads++;
    if (S().interstitialReady || S().interstitialLoading) return;
    outcome = S().script.interstitialLoad;
    // Pending leaves the loading flag unset, so a later call can still load once the script has
    // changed.
    if (outcome == LoadOutcome::Pending) return;
    S().interstitialLoading = true;
  }
  W().Post([outcome] {
    {
      // The flags are updated before the event is raised, so a ready listener gets true from
      // IsInterstitialReady and a failure listener may load again at once.
      std::lock_guard l(S().m);
      S().interstitialLoading = false;
      S().interstitialReady = outcome == LoadOutcome::Fill;
    }
    if (outcome == LoadOutcome::Fill)
      E().interstitialReady.Raise();
    else
      E().interstitialLoadFailed.Raise(Error{kNoFill, "No fill"});
  });
}

bool Network::IsInterstitialReady() {
  std::lock_guard l(S().m);
  return S().interstitialReady;
}

void Network::ShowInterstitial() {
  bool fail;
  {
    std::lock_guard l(S().m);
    if (!S().interstitialReady) return;
    // The ad is used up here, even if the show then fails; another show needs a new load. A show
    // without a ready ad is neither recorded nor answered by an event.
    S().interstitialReady = false;
    S().record.interstitialShows++;
    fail = S().script.failShow;
  }
  W().Post([fail] {
    if (fail) {
      E().interstitialShowFailed.Raise(Error{kShowFailed, "Show failed"});
      return;
    }
    E().interstitialOpened.Raise();
    E().interstitialClosed.Raise();
  });
}

bool Network::IsRewardedVideoAvailable() {
  std::lock_guard l(S().m);
  return S().script.rewardedAvailable;
}

// Availability comes from the script alone and a show does not use it up, so repeated shows work
// without a load.
void Network::ShowRewardedVideo() {
  bool fail, reward;
  {
    std::lock_guard l(S().m);
    if (!S().script.rewardedAvailable) return;
    S().record.rewardedShows++;
    fail = S().script.failShow;
    reward = S().script.reward;
  }
  W().Post([fail, reward] {
    if (fail) {
      E().rewardedShowFailed.Raise(Error{kShowFailed, "Show failed"});
      return;
    }
    E().rewardedOpened.Raise();
    // The reward arrives between opened and closed, so a listener to closed can already know
    // whether it was earned.
    if (reward) E().rewarded.Raise("DefaultRewardedVideo");
    E().rewardedClosed.Raise();
  });
}

NetworkEvent<>& Network::InterstitialReady() { return E().interstitialReady; }
NetworkEvent<const Error&>& Network::InterstitialLoadFailed() { return E().interstitialLoadFailed; }
NetworkEvent<>& Network::InterstitialOpened() { return E().interstitialOpened; }
NetworkEvent<>& Network::InterstitialClosed() { return E().interstitialClosed; }
NetworkEvent<const Error&>& Network::InterstitialShowFailed() { return E().interstitialShowFailed; }
NetworkEvent<>& Network::RewardedVideoOpened() { return E().rewardedOpened; }
NetworkEvent<>& Network::RewardedVideoClosed() { return E().rewardedClosed; }
NetworkEvent<const std::string&>& Network::RewardedVideoRewarded() { return E().rewarded; }
NetworkEvent<const Error&>& Network::RewardedVideoShowFailed() { return E().rewardedShowFailed; }

void Network::Reset() {
  // Flushed before the state mutex is taken, because queued load tasks need that mutex. Flushing
  // first also keeps an old load from setting the ready flag after the reset.
  W().Flush();
  Events& e = E();
  e.interstitialReady.Clear();
  e.interstitialOpened.Clear();
  e.interstitialClosed.Clear();
  e.rewardedOpened.Clear();
  e.rewardedClosed.Clear();
  e.interstitialLoadFailed.Clear();
  e.interstitialShowFailed.Clear();
  e.rewardedShowFailed.Clear();
  e.rewarded.Clear();
  std::lock_guard l(S().m);
  S().script = Script{};
  S().record = Record{};
  S().interstitialReady = false;
  S().interstitialLoading = false;
}

void Network::SetScript(const Script& script) {
  std::lock_guard l(S().m);
  S().script = script;
}

Record Network::GetRecord() {
  std::lock_guard l(S().m);
  return S().record;
}

void Network::Flush() { W().Flush(); }
bool Network::OnWorkerThread() { return W().IsWorker(); }

}  // namespace services::ironsource
