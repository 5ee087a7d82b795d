/*
 * Gives static getters and setters over one shared Values struct, whose member defaults hold until
 * a scene block or game code changes them. Describe ties the struct's fields to the names used in
 * scene data, current() hands out the whole struct, and Reset() puts the defaults back. The
 * setters store what they are given, without clamping.
 */
#pragma once
#include <cstdint>

#include "engine/core/FieldTable.h"
#include "engine/present/Light.h"
#include "engine/present/Material.h"

namespace engine {

// Numbering starts at 1, so a zeroed value matches none of the modes.
enum class FogMode : int32_t { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

// The scene's lighting and atmosphere: ambient light, fog, reflections and the sky material.
// One set for the whole game, as the scene loader and the day cycle see it.
class RenderSettings {
public:
    // Every plain field has its default here, so Values{} is a complete set of starting values.
    struct Values {
        Color ambientSkyColor{0.212f, 0.227f, 0.259f, 1};   // also the flat ambient light
        Color ambientEquatorColor{0.114f, 0.125f, 0.133f, 1};
        Color ambientGroundColor{0.047f, 0.043f, 0.035f, 1};
        float ambientIntensity = 1;
        bool fog = false;
        FogMode fogMode = FogMode::ExponentialSquared;
        Color fogColor{0.5f, 0.5f, 0.5f, 1};
        float fogDensity = 0.01f;
        float fogStartDistance = 0;
        float fogEndDistance = 300;
        float reflectionIntensity = 1;
        // Both references start out naming nothing, until a scene or a setter fills them.
        Ref<Material> skybox;
        Ref<Light> sun;

        // For a scene file's render settings block.
        static void Describe(FieldTable<Values>& t) {
            // The strings are keys in scene data: a member can be renamed freely, but a changed
            // string no longer matches files written with the old one.
            t.Field("ambientSkyColor", &Values::ambientSkyColor);
            t.Field("ambientEquatorColor", &Values::ambientEquatorColor);
            t.Field("ambientGroundColor", &Values::ambientGroundColor);
            t.Field("ambientIntensity", &Values::ambientIntensity);
            t.Field("fog", &Values::fog);
            t.Field("fogMode", &Values::fogMode);
            t.Field("fogColor", &Values::fogColor);
            t.Field("fogDensity", &Values::fogDensity);
            t.Field("fogStartDistance", &Values::fogStartDistance);
            t.Field("fogEndDistance", &Values::fogEndDistance);
            t.Field("reflectionIntensity", &Values::reflectionIntensity);
            t.Field("skybox", &Values::skybox);
            t.Field("sun", &Values::sun);
        }
    };

    // The live object, not a copy: writes through it show in the accessors at once. The reference
    // outlasts Reset(), which assigns in place.
    static Values& current() { return values; }
    static void Reset() { values = Values{}; }

    // Shares its storage with ambientSkyColor: after ambientLight(c), ambientSkyColor() returns c
    // too, and the other way round.
    static Color ambientLight() { return values.ambientSkyColor; }
    static void ambientLight(const Color& c) { values.ambientSkyColor = c; }
    static Color ambientSkyColor() { return values.ambientSkyColor; }
    static void ambientSkyColor(const Color& c) { values.ambientSkyColor = c; }
    static Color ambientEquatorColor() { return values.ambientEquatorColor; }
    static void ambientEquatorColor(const Color& c) { values.ambientEquatorColor = c; }
    static Color ambientGroundColor() { return values.ambientGroundColor; }
    static void ambientGroundColor(const Color& c) { values.ambientGroundColor = c; }
    static float ambientIntensity() { return values.ambientIntensity; }
    static void ambientIntensity(float v) { values.ambientIntensity = v; }

    static bool fog() { return values.fog; }
    static void fog(bool on) { values.fog = on; }
    static FogMode fogMode() { return values.fogMode; }
    static void fogMode(FogMode m) { values.fogMode = m; }
    static Color fogColor() { return values.fogColor; }
    static void fogColor(const Color& c) { values.fogColor = c; }
    static float fogDensity() { return values.fogDensity; }
    static void fogDensity(float v) { values.fogDensity = v; }
    // Start and end are stored independently and not compared, so they can be set in either order.
    static float fogStartDistance() { return values.fogStartDistance; }
    static void fogStartDistance(float v) { values.fogStartDistance = v; }
    static float fogEndDistance() { return values.fogEndDistance; }
    static void fogEndDistance(float v) { values.fogEndDistance = v; }

    static float reflectionIntensity() { return values.reflectionIntensity; }
    static void reflectionIntensity(float v) { values.reflectionIntensity = v; }
    // May be null, so callers test the pointer before using it.
    static Material* skybox() { return values.skybox.Get(); }
    static void skybox(Material* m) { values.skybox = Ref<Material>(m); }
    static Light* sun() { return values.sun.Get(); }
    static void sun(Light* l) { values.sun = Ref<Light>(l); }

private:
    static Values values;
};

}  // namespace engine
