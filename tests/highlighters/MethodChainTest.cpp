/** @file MethodChainTest.cpp  Firing order, removal and the exception policy of method chains. */
#include <gtest/gtest.h>

#include <string>

#include "QuillEditMethodChain.h"

namespace ql {
namespace {

/// A listener that records its calls in a shared log and may fail.
struct Listener : TObject {
  // All listeners append to the fixture's one log, so the log shows the call order. A failing
  // listener still appends its id before throwing, which is why logs contain "x".
  Listener(std::string& log, char id, bool fails = false) : Log(log), Id(id), Fails(fails) {}
  void Notify(TObject*) {
    Log += Id;
    if (Fails) throw Exception("listener failed");
  }
  // Remove in the later test relies on a second Event() for the same listener matching the first.
  // It also relies on an event bound to another listener matching nothing.
  TNotifyEvent Event() { return TNotifyEvent::Bind<&Listener::Notify>(this); }
  std::string& Log;
  char Id;
  bool Fails;
};

struct ChainFixture : ::testing::Test {
  TObject sender;
  // Listeners receive &sender, the object given to the constructor, while the exception handler
  // receives the chain itself as its first argument.
  TQuillNotifyEventChain chain{&sender};
  std::string log;
  Listener a{log, 'a'}, b{log, 'b'}, bad{log, 'x', true};
};

TEST_F(ChainFixture, EmptyChainFiresNothingAndListenersGetTheSender) {
  chain.Fire();
  EXPECT_EQ(log, "");
  TObject* seen = nullptr;
  chain.Add([&](TObject* s) { seen = s; });
  chain.Fire();
  EXPECT_EQ(seen, &sender);
}

// "aba" shows that duplicates are kept in adding order. One Remove drops every copy of a, and
// removing an event never added changes nothing.
TEST_F(ChainFixture, ListenerAddedTwiceIsCalledTwiceAndOneRemoveTakesBoth) {
  chain.Add(a.Event());
  chain.Add(b.Event());
  chain.Add(a.Event());
  chain.Fire();
  EXPECT_EQ(log, "aba");
  chain.Remove(a.Event());
  chain.Remove(Listener(log, 'z').Event());  // not subscribed: nothing happens
  log.clear();
  chain.Fire();
  EXPECT_EQ(log, "b");
}

TEST_F(ChainFixture, ListenerAddedWhileFiringRunsInTheSameFiring) {
  chain.Add([&](TObject*) {
    log += '1';
    // The listener adds b only while the chain holds one entry, that is, on its first call. b
    // still runs in the same Fire, so entries appended during firing are reached.
    if (chain.Count() == 1) chain.Add(b.Event());
  });
  chain.Fire();
  EXPECT_EQ(log, "1b");
}

// The handler gets the Exception thrown by bad. DoContinue true lets b run ("axb"); false stops
// after bad ("ax"). Fire returns normally in both cases.
TEST_F(ChainFixture, HandlerDecidesWhetherFiringGoesOn) {
  for (bool goOn : {true, false}) {
    SCOPED_TRACE(goOn);
    TQuillNotifyEventChain c(&sender);
    c.Add(a.Event());
    c.Add(bad.Event());
    c.Add(b.Event());
    std::string seenMessage;
    c.ExceptionHandler = [&](TObject* s, Exception& E, bool& DoContinue) {
      EXPECT_EQ(s, &c);
      seenMessage = E.Message();
      DoContinue = goOn;
    };
    log.clear();
    c.Fire();
    EXPECT_EQ(log, goOn ? "axb" : "ax");
    EXPECT_EQ(seenMessage, "listener failed");
  }
}

// With no handler the Exception leaves Fire, and b, added after bad, never runs.
TEST_F(ChainFixture, WithoutHandlerTheFirstFailureReachesTheCaller) {
  chain.Add(bad.Event());
  chain.Add(b.Event());
  EXPECT_THROW(chain.Fire(), Exception);
  EXPECT_EQ(log, "x");
}

// Only Exception goes to the handler. A std::runtime_error from the first listener propagates
// without calling it, so b never runs.
TEST_F(ChainFixture, OtherExceptionsPassTheHandler) {
  chain.Add([](TObject*) { throw std::runtime_error("not ours"); });
  chain.Add(b.Event());
  chain.ExceptionHandler = [](TObject*, Exception&, bool&) { FAIL(); };
  EXPECT_THROW(chain.Fire(), std::runtime_error);
  EXPECT_EQ(log, "");
}

// An Exception thrown inside the handler comes out of Fire as EQuillMethodChain carrying a fixed
// message.
TEST_F(ChainFixture, FailingHandlerRaisesChainError) {
  chain.Add(bad.Event());
  chain.ExceptionHandler = [](TObject*, Exception&, bool&) { throw Exception("oops"); };
  try {
    chain.Fire();
    FAIL();
  } catch (const EQuillMethodChain& e) {
    EXPECT_STREQ(e.what(),
                 "TQuillNotifyEventChain.DoHandleException : MUST NOT occur any kind of exception "
                 "in ExceptionHandler");
  }
}

}  // namespace
}  // namespace ql
