#pragma once
// How AddForce / AddTorque read their argument.
//   Force          continuous, mass-dependent (newtons, spread over the step)
//   Acceleration   continuous, ignores mass (metres per second squared)
//   Impulse        instant, mass-dependent (newton-seconds)
//   VelocityChange instant, ignores mass (metres per second)
namespace engine {

enum class ForceMode { Force = 0, Acceleration = 5, Impulse = 1, VelocityChange = 2 };

}  // namespace engine
