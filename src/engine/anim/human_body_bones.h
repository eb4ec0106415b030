#pragma once
// Humanoid bones and IK goals, numbered as scripts see them.
#include <string_view>

namespace fp {

enum class HumanBodyBones {
  Hips = 0, LeftUpperLeg = 1, RightUpperLeg = 2, LeftLowerLeg = 3, RightLowerLeg = 4, LeftFoot = 5,
  RightFoot = 6, Spine = 7, Chest = 8, Neck = 9, Head = 10, LeftShoulder = 11, RightShoulder = 12,
  LeftUpperArm = 13, RightUpperArm = 14, LeftLowerArm = 15, RightLowerArm = 16, LeftHand = 17,
  RightHand = 18, LeftToes = 19, RightToes = 20, LeftEye = 21, RightEye = 22, Jaw = 23,
  UpperChest = 54, LastBone = 55
};

// "Hips", "LeftHand" ... ; false for an unknown name.
bool ParseHumanBodyBone(std::string_view name, HumanBodyBones& out);

enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };
enum class AvatarIKHint { LeftKnee = 0, RightKnee = 1, LeftElbow = 2, RightElbow = 3 };

}  // namespace fp
