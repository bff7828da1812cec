#!/usr/bin/node
// Holds one emulated ONVIF device to the npm package "onvif", a client that
// nobody here wrote: connects (which reads the clock, the capabilities, the
// video sources and the profiles), then asks the device information, the
// services, the stream URI of every profile and the snapshot URI.
//
//   node check_with_onvif_npm.js <host> <port> <user> <password> [plain]
//
// plain: no WS-Security header, as for a device that has security off. The
// service addresses the device gives are used on the host and port given
// here, as the library under test does, so nothing leaves that address.
// Prints one JSON line per answer ("OK <operation> <json>") and exits 0 when
// every operation was answered in a form the client accepts; otherwise it
// prints "FAIL <operation> <reason>" and exits 1.
'use strict';

const path = require('path');
const { Cam } = require(path.join(__dirname, 'node_modules', 'onvif'));

const [host, port, user, password, form] = process.argv.slice(2);
if (!host || !port) {
    console.error('usage: check_with_onvif_npm.js <host> <port> <user> <password>');
    process.exit(2);
}

function call(cam, name, ...args) {
    return new Promise((resolve, reject) => {
        cam[name](...args, (error, result) => {
            if (error)
                reject(new Error(name + ': ' + (error.message || error)));
            else
                resolve(result);
        });
    });
}

function report(name, value) {
    console.log('OK ' + name + ' ' + JSON.stringify(value));
}

async function main() {
    const cam = await new Promise((resolve, reject) => {
        const c = new Cam({ hostname: host, port: Number(port), username: user, password,
                            timeout: 10000, autoconnect: false, preserveAddress: true,
                            useWSSecurity: form !== 'plain' });
        c.on('warning', (w) => reject(new Error('connect warning: ' + w)));
        c.connect((error) => (error ? reject(new Error('connect: ' + error.message)) : resolve(c)));
    });
    report('connect', { profiles: cam.profiles.length, sources: (cam.videoSources || []).length });
    if (!cam.profiles.length)
        throw new Error('connect: the device offered no profile');

    const info = await call(cam, 'getDeviceInformation');
    for (const field of ['manufacturer', 'model', 'firmwareVersion', 'serialNumber', 'hardwareId'])
        if (info[field] === undefined)
            throw new Error('getDeviceInformation: no ' + field);
    report('getDeviceInformation', info);

    const date = await call(cam, 'getSystemDateAndTime');
    if (!(date instanceof Date) || isNaN(date.getTime()))
        throw new Error('getSystemDateAndTime: not a date');
    report('getSystemDateAndTime', date.toISOString());

    report('getServices', (await call(cam, 'getServices')).map((s) => s.XAddr));

    for (const profile of cam.profiles) {
        const token = profile.$.token;
        const stream = await call(cam, 'getStreamUri', { protocol: 'RTSP', profileToken: token });
        if (!/^rtsp:\/\//.test(stream.uri))
            throw new Error('getStreamUri: ' + token + ' gave no rtsp URI');
        report('getStreamUri', { token, uri: stream.uri });
    }
    const snapshot = await call(cam, 'getSnapshotUri', { profileToken: cam.profiles[0].$.token });
    if (!/^http:\/\//.test(snapshot.uri))
        throw new Error('getSnapshotUri: no http URI');
    report('getSnapshotUri', snapshot.uri);
}

main().then(() => process.exit(0), (error) => {
    console.log('FAIL ' + error.message);
    process.exit(1);
});
