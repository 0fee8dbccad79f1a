#include "engine/tasks/Task.h"

#include "engine/log/Log.h"
#include "engine/tasks/TaskScheduler.h"

namespace engine::detail {

TaskPromiseBase::~TaskPromiseBase() {
  TaskScheduler::Untrack(this);
  TaskScheduler::ReleaseHold(keepAlive);
}

void TaskPromiseBase::BindObject(const Object* object) {
  if (!object) return;
  context = object;
  keepAlive = object->weak_from_this().lock();
}

void TaskPromiseBase::Start(coro::coroutine_handle<> handle) {
  self = handle;
  TaskScheduler::Track(this);
}

coro::coroutine_handle<> TaskPromiseBase::OnFinal() noexcept {
  TaskScheduler::Untrack(this);
  // Letting go of the object may free it, and with it a Task member holding this frame, so
  // nothing below touches the frame after the release.
  auto keep = std::move(keepAlive);
  auto next = continuation;
  if (!next && detached) {
    if (error) ReportFailure(keep);
    self.destroy();
  } else if (!next && error) {
    keepAlive = std::move(keep);  // named in the report if nobody reads the failure
  }
  TaskScheduler::ReleaseHold(keep);
  return next ? next : coro::noop_coroutine();
}

namespace {

// One ResumeAwaiter call on the stack: the frame it resumed and what that frame handed on.
struct Resumption {
  Resumption* outer = nullptr;
  void* resumed = nullptr;
  coro::coroutine_handle<> next;
};

thread_local Resumption* innermost = nullptr;

}  // namespace

void TaskPromiseBase::ResumeAwaiter(coro::coroutine_handle<> finished, coro::coroutine_handle<> next) noexcept {
  if (!next || next == coro::noop_coroutine()) return;
  // `finished` returns straight to the call that resumed it, so that call can resume `next`.
  if (innermost && innermost->resumed == finished.address()) {
    innermost->next = next;
    return;
  }
  Resumption here;
  here.outer = innermost;
  innermost = &here;
  while (next) {
    here.resumed = next.address();
    here.next = nullptr;
    next.resume();
    next = here.next;
  }
  innermost = here.outer;
}

void TaskPromiseBase::ReportFailure(const std::shared_ptr<const Object>& keep) const {
  // The context is only named while its memory is known to be held.
  const Object* ctx = keep ? context : nullptr;
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    Log::Exception(e, "Unobserved task failure", ctx);
  } catch (...) {
    Log::Error("Unobserved task failure: unknown exception", ctx);
  }
}

void TaskPromiseBase::ReleaseFromOwner() noexcept {
  owner = nullptr;
  if (self.done()) {
    if (error && !observed) ReportFailure(keepAlive);
    self.destroy();
    return;
  }
  if (TaskScheduler::ShuttingDown()) {
    self.destroy();
    return;
  }
  detached = true;
}

}  // namespace engine::detail
