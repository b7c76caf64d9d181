// Runs under the tsan preset (CTest label "tsan"): worker threads query one mesh at once.
#include "engine/navigation/NavMeshQuery.h"

#include "tests/engine/navigation/TestArena.h"

#include <gtest/gtest.h>

#include <array>
#include <thread>
#include <vector>

namespace engine {
namespace {

// One pass of mixed queries; the answers are summed into a few numbers to compare.
struct Answers {
  int corners = 0;
  float pathLength = 0.0f;
  float rayDistance = 0.0f;
  float nearestHeight = 0.0f;
  // Floats are compared exactly. That works because each pass makes the same queries and adds the
  // results in the same order, so rounding repeats too.
  bool operator==(const Answers&) const = default;
};

Answers Ask(NavMeshQuery& query) {
  Answers answers;
  std::array<glm::vec3, 32> corners;
  // Varies start and end so that the 60 queries differ. For i = 23, x is -7, the start is (-7, 0,
  // -8) and the end is (7, 0, 9), on the other side of the wall.
  for (int i = 0; i < 60; ++i) {
    const float x = -10.0f + static_cast<float>(i % 20);
    const glm::vec3 start(x, 0.0f, -6.0f - static_cast<float>(i % 3));
    const glm::vec3 end(-x, 0.0f, 6.0f + static_cast<float>(i % 4));
    PathResult path = query.FindPath(start, end, corners);
    answers.corners += path.cornerCount;
    for (int c = 1; c < path.cornerCount; ++c) {
      answers.pathLength +=
          glm::distance(corners[static_cast<std::size_t>(c - 1)], corners[static_cast<std::size_t>(c)]);
    }
    answers.rayDistance += query.Raycast(start, end).distance;
    if (std::optional<glm::vec3> p = query.NearestPoint(end + glm::vec3(0.0f, 1.0f, 0.0f))) {
      answers.nearestHeight += p->y;
    }
  }
  return answers;
}

TEST(NavMeshQueryThreads, TwoThreadsQueryingOneMeshGetTheSingleThreadedAnswers) {
  std::shared_ptr<const NavMesh> mesh = testing::ArenaMesh();
  ASSERT_TRUE(mesh);
  std::optional<NavMeshQuery> reference = NavMeshQuery::Create(mesh);
  ASSERT_TRUE(reference);
  const Answers expected = Ask(*reference);
  // Rules out a reference made of empty answers, which broken threads could match.
  ASSERT_GT(expected.corners, 0);

  constexpr int kThreads = 2;
  constexpr int kRounds = 5;
  std::array<std::vector<Answers>, kThreads> results;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // Threads share only the const mesh, and the copied pointer keeps it alive. Each one creates
    // its own query and fills its own vector; the array of vectors never changes size, so the
    // reference stays valid.
    threads.emplace_back([mesh, &out = results[static_cast<std::size_t>(t)]] {
      std::optional<NavMeshQuery> query = NavMeshQuery::Create(mesh);
      // A failed creation leaves the vector empty, which the size check after the join reports on
      // the main thread.
      if (!query) return;
      for (int round = 0; round < kRounds; ++round) out.push_back(Ask(*query));
    });
  }
  // The results may be read only after the joins, which order the threads' writes before the
  // comparisons.
  for (std::thread& thread : threads) thread.join();
  for (const std::vector<Answers>& perThread : results) {
    ASSERT_EQ(perThread.size(), static_cast<std::size_t>(kRounds));
    for (const Answers& answers : perThread) EXPECT_EQ(answers, expected);
  }
}

}  // namespace
}  // namespace engine
